// Whole-file reads and writes through file streams.
#include <cstdlib>

#include "files/file_stream.h"

// On success the caller owns the buffer and releases it with free. It is nulled first, so a
// failure leaves no stale pointer.
bool filestream_read_file(const char* path, void** buffer, int64_t* length) {
  *buffer = nullptr;
  file_stream* stream = filestream_open(path, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) return false;
  const int64_t size = filestream_get_size(stream);
  // The extra byte holds the terminator, which is not counted in the length.
  char* content = size >= 0 ? static_cast<char*>(malloc(static_cast<size_t>(size) + 1)) : nullptr;
  const int64_t got = content != nullptr ? filestream_read(stream, content, size) : -1;
  filestream_close(stream);
  // A negative size, a failed allocation and a failed read all arrive here as -1, after the stream
  // is closed.
  if (got < 0) {
    free(content);
    if (length != nullptr) *length = -1;
    return false;
  }
  content[got] = '\0';
  *buffer = content;
  if (length != nullptr) *length = got;
  return true;
}

bool filestream_write_file(const char* path, const void* data, int64_t length) {
  file_stream* stream = filestream_open(path, RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) return false;
  const int64_t written = filestream_write(stream, data, length);
  const int closed = filestream_close(stream);
  // Buffered bytes may reach the file only at close, so its result counts too.
  return written == length && closed == 0;
}
