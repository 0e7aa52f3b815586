// The virtual-file-system interface retro-run offers, backed by the real
// files of this machine. Paths are taken as the core gives them.
#ifndef RETRO_RUN_FILE_VFS_H
#define RETRO_RUN_FILE_VFS_H

#include <libretro.h>

namespace retrorun {

// The table of interface version 1, 2 or 3: members of later versions are
// NULL, so that a core calling them fails loudly. Lives for the whole
// program. nullptr for another version.
retro_vfs_interface* FileVfsInterface(unsigned version);

}  // namespace retrorun

#endif
