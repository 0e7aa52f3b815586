// Files of the save directory written whole: the bytes go to a new interim
// file beside the destination, renamed over it once written and closed, so
// that the destination holds its earlier bytes until then. Through the
// built-in files the interim file "NAME.tmp" is created new, following no
// link and reusing nothing that stands there; the front end's file system
// has no such create, so there it is named "NAME.tmp-" with 32 random hex
// digits, a name nobody can plant a link at in advance. (NAME is cut short
// where the interim name would pass the longest file name.)
#pragma once

#include <cstddef>

#include "libretro.h"

// Notes whether the front end's file system now opens the core's files (as
// the file streams do: an interface of version 2 or above with an open
// function); null or a lower version leaves them to the built-in files.
void save_interim_use_files_of(const retro_vfs_interface_info* vfs);

enum save_interim_result {
  SAVE_INTERIM_WRITTEN,
  SAVE_INTERIM_NOT_CREATED,  // no interim file could be made; `reason` says why
  SAVE_INTERIM_NOT_WRITTEN,  // the bytes or the rename failed; nothing is left
};

// Writes `length` bytes at `data` to `destination` through an interim file.
// SIGHUP, SIGINT, SIGQUIT and SIGTERM wait while the interim file exists: a
// core must not take the process's signals from its front end. `reason`
// stays valid until the next call.
save_interim_result save_interim_write(const char* destination, const void* data, size_t length,
                                       const char** reason);
