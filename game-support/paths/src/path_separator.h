// The separators of the variant being built.
#pragma once

#include "paths/file_path.h"

inline bool is_path_slash(char c) {
#if GAME_SUPPORT_LEGACY
  return c == '/';
#else
  return c == '/' || c == '\\';
#endif
}

// Appends the separator of path's last slash ('/' when it has none) unless
// path already ends with that slash. Returns the uncut length.
size_t append_separator(char* path, size_t size);
