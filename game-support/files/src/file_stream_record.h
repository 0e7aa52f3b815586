// The stream record, shared by the file-stream sources.
#pragma once

#include "files/file_stream.h"

struct file_stream {
  struct retro_vfs_file_handle* handle;
  bool error_flag;  // set by a -1 result; cleared only by filestream_rewind
#if GAME_SUPPORT_LEGACY
  bool eof_flag;
#endif
};

// Sets the earlier variant's end-of-file flag; nothing in the current one.
inline void file_stream_mark_eof(file_stream* stream) {
#if GAME_SUPPORT_LEGACY
  stream->eof_flag = true;
#else
  (void)stream;
#endif
}
