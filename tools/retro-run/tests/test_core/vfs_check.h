// Exercises a front end's virtual file system in a directory.
#ifndef RETRO_RUN_TEST_CORE_VFS_CHECK_H
#define RETRO_RUN_TEST_CORE_VFS_CHECK_H

#include <string>

#include <libretro.h>

namespace retro_test_core {

// Writes, reads, seeks, renames and removes a file in directory with the
// members of interface version 1 up to version (truncate from 2, stat,
// mkdir and directory listing from 3). Returns "ok" or the step that failed.
std::string CheckVfs(const retro_vfs_interface& vfs, unsigned version, const std::string& directory);

}  // namespace retro_test_core

#endif
