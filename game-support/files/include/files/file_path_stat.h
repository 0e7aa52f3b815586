// Path tests and directory creation through a stat and a mkdir callback:
// the built-in ones, or the front end's of interface version 3 once
// path_vfs_init has taken them.
#pragma once

#include <stdint.h>

#include "libretro.h"

#ifdef __cplusplus
extern "C" {
#endif

// Resets stat and mkdir to the built-in functions, then takes the front
// end's (those it gives) when info's version is above 2 and it has a table.
void path_vfs_init(const struct retro_vfs_interface_info* info);

// RETRO_VFS_STAT_* bits of path, 0 when it does not exist.
int path_stat(const char* path);
// The path exists (file, directory or device).
bool path_is_valid(const char* path);
bool path_is_directory(const char* path);
bool path_is_character_special(const char* path);
// The size stat reports (cut to 32 bits), -1 when stat fails.
int32_t path_get_size(const char* path);
// Creates dir and its missing parents; true when dir exists as a directory
// afterwards. False for null or an empty path.
bool path_mkdir(const char* dir);
// Every path this library handles can be used with stdio as well.
bool is_path_accessible_using_standard_io(const char* path);

#ifdef __cplusplus
}
#endif
