// scanf over a file stream: the next 4095 bytes are scanned as text, one
// directive at a time, and the stream is moved back behind what was consumed.
#include <cstdio>
#include <cstring>

#include "file_stream_record.h"
#include "files/file_stream.h"

namespace {

constexpr int64_t kReadAhead = 4095;
constexpr size_t kDirectiveSize = 64;

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One directive rebuilt for sscanf, followed by "%n".
class Directive {
 public:
  // Reads the directive after its '%' and advances format past it. False
  // when it does not fit, is of an unknown kind, or would fill a string of
  // unknown length (a %s or %[ without width).
  bool Parse(const char*& format) {
    Append('%');
    suppressed_ = *format == '*';
    if (suppressed_) Append(*format++);
    unsigned width = 0;
    while (IsDigit(*format)) {
      width = width * 10 + static_cast<unsigned>(*format - '0');
      Append(*format++);
      if (width > 0xFFFFFF) return false;
    }
    if (*format == 'h' || *format == 'l') {
      const char modifier = *format;
      Append(*format++);
      if (*format == modifier) Append(*format++);
    } else if (*format != '\0' && strchr("Ljtz", *format) != nullptr) {
      Append(*format++);
    }
    const char conversion = *format;
    if (conversion == '[') {
      if (!ParseSet(format)) return false;
    } else if (conversion != '\0' && strchr("diouxXaAeEfFgGcsp", conversion) != nullptr) {
      Append(*format++);
    } else {
      return false;
    }
    if ((conversion == 's' || conversion == '[') && width == 0 && !suppressed_) return false;
    Append('%');
    Append('n');
    return !overflow_;
  }

  const char* text() const { return text_; }
  bool suppressed() const { return suppressed_; }

 private:
  // A bracketed set; a ']' right after '[' or "[^" belongs to the set.
  bool ParseSet(const char*& format) {
    Append(*format++);
    if (*format == '^') Append(*format++);
    if (*format == ']') Append(*format++);
    while (*format != '\0' && *format != ']') Append(*format++);
    if (*format != ']') return false;
    Append(*format++);
    return true;
  }

  void Append(char c) {
    if (length_ + 1 >= kDirectiveSize) {
      overflow_ = true;
      return;
    }
    text_[length_++] = c;
    text_[length_] = '\0';
  }

  char text_[kDirectiveSize] = {};
  size_t length_ = 0;
  bool suppressed_ = false;
  bool overflow_ = false;
};

}  // namespace

int filestream_vscanf(file_stream* stream, const char* format, va_list args) {
  if (stream == nullptr || format == nullptr) return -1;
  const int64_t start = filestream_tell(stream);
  if (start < 0) return -1;
  char text[kReadAhead + 1];
  const int64_t got = filestream_read(stream, text, kReadAhead);
  if (got <= 0) return -1;
  text[got] = '\0';

  va_list remaining;
  va_copy(remaining, args);
  const char* cursor = text;
  int count = 0;
  while (*format != '\0') {
    if (IsSpace(*format)) {
      while (IsSpace(*cursor)) ++cursor;
      ++format;
      continue;
    }
    if (*format != '%' || format[1] == '%') {
      if (*format == '%') ++format;
      if (*cursor != *format) break;
      ++cursor;
      ++format;
      continue;
    }
    ++format;
    Directive directive;
    if (!directive.Parse(format)) break;
    int consumed = -1;
    const int assigned = directive.suppressed()
                             ? sscanf(cursor, directive.text(), &consumed)
                             : sscanf(cursor, directive.text(), va_arg(remaining, void*), &consumed);
    // Input that ends before anything was stored is the end of the stream;
    // after stored values it only ends the scan, so their count is kept.
    if (assigned == EOF && count == 0) {
      va_end(remaining);
      return -1;
    }
    if (assigned != (directive.suppressed() ? 0 : 1) || consumed < 0) break;
    cursor += consumed;
    ++count;
  }
  va_end(remaining);
  filestream_seek(stream, start + (cursor - text), RETRO_VFS_SEEK_POSITION_START);
  return count;
}

int filestream_scanf(file_stream* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = filestream_vscanf(stream, format, args);
  va_end(args);
  return result;
}
