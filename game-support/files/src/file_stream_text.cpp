// Character, line and formatted output operations over a file stream.
#include <cstdio>
#include <cstdlib>

#include "file_stream_record.h"
#include "files/file_stream.h"

namespace {

// One static buffer serves formatted output on every stream, and each call overwrites the text of
// the one before.
constexpr size_t kPrintBufferSize = 8192;
char g_print_buffer[kPrintBufferSize];

constexpr size_t kFirstLineCapacity = 8;

}  // namespace

// The byte comes back unsigned, so 0xFF is 255 and can't be taken for the -1 that means end or
// failure.
int filestream_getc(file_stream* stream) {
  if (stream == nullptr) return -1;
  unsigned char byte = 0;
  return filestream_read(stream, &byte, 1) == 1 ? byte : -1;
}

int filestream_putc(file_stream* stream, int byte) {
  if (stream == nullptr) return -1;
  const auto value = static_cast<unsigned char>(byte);
  return filestream_write(stream, &value, 1) == 1 ? value : -1;
}

// Stores at most size - 1 bytes and keeps the newline: with size 4, "hello\n" comes back as "hel"
// and then "lo\n". A size of 1 gives an empty string without reading.
char* filestream_gets(file_stream* stream, char* buffer, size_t size) {
  if (stream == nullptr || buffer == nullptr || size == 0) return nullptr;
  size_t count = 0;
  bool ended = false;
  while (count + 1 < size) {
    const int c = filestream_getc(stream);
    if (c < 0) {
      ended = true;
      break;
    }
    buffer[count++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[count] = '\0';
  return count == 0 && ended ? nullptr : buffer;
}

// The newline is consumed but not stored, and the caller frees the line. At the end of the file
// the result is an empty string, so null means only a null stream or a failed allocation.
char* filestream_getline(file_stream* stream) {
  if (stream == nullptr) return nullptr;
  size_t capacity = kFirstLineCapacity;
  size_t length = 0;
  auto* line = static_cast<char*>(malloc(capacity + 1));
  if (line == nullptr) return nullptr;
  for (int c = filestream_getc(stream); c >= 0 && c != '\n'; c = filestream_getc(stream)) {
    // The capacity leaves out the terminator: the ninth character doubles 8 to 16 and reallocates
    // 17 bytes.
    if (length == capacity) {
      capacity *= 2;
      auto* grown = static_cast<char*>(realloc(line, capacity + 1));
      if (grown == nullptr) {
        free(line);
        return nullptr;
      }
      line = grown;
    }
    line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  return line;
}

int filestream_vprintf(file_stream* stream, const char* format, va_list args) {
  const int formatted = vsnprintf(g_print_buffer, kPrintBufferSize, format, args);
  if (formatted < 0) return -1;
  if (formatted == 0) return 0;
  // vsnprintf returns the length the whole text needs, so a text of 10000 is cut to the 8191 bytes
  // that the buffer holds before its terminator.
  const size_t length = static_cast<size_t>(formatted) < kPrintBufferSize ? static_cast<size_t>(formatted)
                                                                          : kPrintBufferSize - 1;
  return static_cast<int>(filestream_write(stream, g_print_buffer, static_cast<int64_t>(length)));
}

int filestream_printf(file_stream* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = filestream_vprintf(stream, format, args);
  va_end(args);
  return result;
}
