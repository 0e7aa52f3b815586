#include "mivu/tools/StringUtils.h"

#include <cstdio>
#include <memory>
#include <new>

namespace mivu::tools {

namespace {

constexpr size_t kFirstBufferSize = 512;
// With a C99 formatter the second attempt always fits; the cap only guards
// against a formatter that keeps answering with a larger size.
constexpr int kMaxAttempts = 3;

}  // namespace

std::string StringUtils::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return text;
}

std::string StringUtils::FormatV(const char* format, va_list args) {
  if (format == nullptr || *format == '\0') {
    return {};
  }
  size_t size = kFirstBufferSize;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    if (!buffer) {
      return {};
    }
    // Each attempt consumes its own copy: a va_list cannot be walked twice.
    va_list attemptArgs;
    va_copy(attemptArgs, args);
    const int length = std::vsnprintf(buffer.get(), size, format, attemptArgs);
    va_end(attemptArgs);
    if (length < 0) {
      return {};
    }
    if (static_cast<size_t>(length) < size) {
      return std::string(buffer.get(), static_cast<size_t>(length));
    }
    size = static_cast<size_t>(length) + 1;
  }
  return {};
}

int StringUtils::Replace(std::string& text, const std::string& search, const std::string& replacement) {
  if (search.empty()) {
    return 0;
  }
  int count = 0;
  size_t position = 0;
  while ((position = text.find(search, position)) != std::string::npos) {
    text.replace(position, search.size(), replacement);
    position += replacement.size();
    ++count;
  }
  return count;
}

}  // namespace mivu::tools
