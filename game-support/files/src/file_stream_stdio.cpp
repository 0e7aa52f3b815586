/*
 * Gives file streams the argument order and conventions of stdio. Each function translates what
 * differs, such as mode letters, seek origins and element counts, then hands over to its
 * filestream counterpart. Nothing is stored here: position and flags belong to the stream, so both
 * sets of functions can be mixed on one stream.
 */
#include "files/file_stream_stdio.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

file_stream* rfopen(const char* path, const char* mode) {
  // Letters are looked for anywhere in the mode, so "rb+" and "r+b" mean the same and a "b"
  // changes nothing.
  const bool plus = strchr(mode, '+') != nullptr;
  unsigned access = RETRO_VFS_FILE_ACCESS_READ;
  bool append = false;
  if (strchr(mode, 'r') != nullptr) {
    access = plus ? RETRO_VFS_FILE_ACCESS_READ_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING
                  : RETRO_VFS_FILE_ACCESS_READ;
  } else if (strchr(mode, 'w') != nullptr) {
    access = plus ? RETRO_VFS_FILE_ACCESS_READ_WRITE : RETRO_VFS_FILE_ACCESS_WRITE;
  } else if (strchr(mode, 'a') != nullptr) {
    access = plus ? RETRO_VFS_FILE_ACCESS_READ_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING
                  : RETRO_VFS_FILE_ACCESS_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING;
    append = true;
  }
  file_stream* stream = filestream_open(path, access, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  // Sets only the starting position. After an rfseek, writes land where it led, unlike stdio's
  // append mode, which returns to the end for each write.
  if (stream != nullptr && append) filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_END);
  return stream;
}

int rfclose(file_stream* stream) { return filestream_close(stream); }

int64_t rftell(file_stream* stream) { return filestream_tell(stream); }

int64_t rfseek(file_stream* stream, int64_t offset, int origin) {
  switch (origin) {
    case SEEK_SET:
      return filestream_seek(stream, offset, RETRO_VFS_SEEK_POSITION_START);
    case SEEK_CUR:
      return filestream_seek(stream, offset, RETRO_VFS_SEEK_POSITION_CURRENT);
    case SEEK_END:
      return filestream_seek(stream, offset, RETRO_VFS_SEEK_POSITION_END);
    default:
      // -1 is no RETRO_VFS_SEEK_POSITION value; refusing it is left to the seek function, whose -1
      // raises the error flag.
      return filestream_seek(stream, offset, -1);
  }
}

namespace {

// element_size * count, or -1 when it does not fit a signed 64-bit count.
int64_t ByteCount(size_t element_size, size_t count) {
  // Divides because the product itself could wrap: with 8-byte elements and a 64-bit size_t, the
  // largest count is 1152921504606846975. A size of 0 must skip the division.
  if (element_size != 0 && count > static_cast<size_t>(INT64_MAX) / element_size) return -1;
  return static_cast<int64_t>(element_size * count);
}

}  // namespace

int64_t rfread(void* buffer, size_t element_size, size_t count, file_stream* stream) {
  const int64_t bytes = ByteCount(element_size, count);
  // Refused before the stream is touched, so rferror does not report it.
  if (bytes < 0) return -1;
  const int64_t got = filestream_read(stream, buffer, bytes);
  if (got < 0) return -1;
  // 10 bytes read as 4-byte elements count as 2, though the position has moved by all 10.
  return element_size == 0 ? 0 : got / static_cast<int64_t>(element_size);
}

int64_t rfwrite(const void* buffer, size_t element_size, size_t count, file_stream* stream) {
  const int64_t bytes = ByteCount(element_size, count);
  return bytes < 0 ? -1 : filestream_write(stream, buffer, bytes);
}

char* rfgets(char* buffer, int size, file_stream* stream) {
  // Checked before the cast, which would turn a negative size into a huge one.
  return size <= 0 ? nullptr : filestream_gets(stream, buffer, static_cast<size_t>(size));
}

int rfgetc(file_stream* stream) { return filestream_getc(stream); }

int rfputc(int byte, file_stream* stream) { return filestream_putc(stream, byte); }

int rfflush(file_stream* stream) { return filestream_flush(stream); }

int rferror(file_stream* stream) { return filestream_error(stream) ? 1 : 0; }

int rfeof(file_stream* stream) { return filestream_eof(stream); }

int rfprintf(file_stream* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Variable arguments cannot be passed on to filestream_printf directly, so the va_list form is
  // used.
  const int result = filestream_vprintf(stream, format, args);
  va_end(args);
  return result;
}

int rfscanf(file_stream* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Pointers must match their directives exactly: unlike rfprintf, this function is declared
  // without a format check.
  const int result = filestream_vscanf(stream, format, args);
  va_end(args);
  return result;
}
