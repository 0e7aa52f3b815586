// The built-in file handle.
#pragma once

#include <cstdint>
#include <cstdio>

#include "files/vfs_implementation.h"

struct retro_vfs_file_handle {
  int64_t size;
  FILE* file;          // null for an unbuffered handle
  char* stdio_buffer;  // earlier variant: the stream's own buffer
  char* path;
  int descriptor;      // -1 unless unbuffered
  unsigned hints;      // without the frequent-access bit
};

inline bool vfs_handle_is_unbuffered(const retro_vfs_file_handle* handle) {
  return (handle->hints & RFILE_HINT_UNBUFFERED) != 0;
}

// Size of the stdio buffer the earlier variant gives every file.
inline constexpr size_t kLegacyStdioBufferSize = 16384;
