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

// Writes `length` bytes at `data` to `destination` through an interim file,
// and returns whether they were written. On failure nothing is left beside
// the destination, and `reason` (of `reason_size` bytes) says why: the
// system's reason, or what the front end's file system failed at, naming
// the interim file when it could not be made ("cannot create the interim
// file NAME.tmp: a folder stands there"). SIGHUP, SIGINT, SIGQUIT and
// SIGTERM wait while the interim file exists (file-rules/ending_signals.h):
// a core must not take the process's signals from its front end.
bool save_interim_write(const char* destination, const void* data, size_t length, char* reason, size_t reason_size);

// Removes the interim files that sessions ended before their rename left
// beside `destination` through the front end's file system: the regular
// files named exactly "NAME.tmp-" and 32 lower-case hex digits, and nothing
// else (no link, nor what one names). Returns how many it removed.
int save_interim_remove_leftovers(const char* destination);
