/*
 * Formats log lines into a fixed buffer and hands them to the installed sink, or to standard error
 * when there is none.
 */
#include "engine_log.h"

#include <cstdarg>
#include <cstdio>

namespace blastra {
namespace {

constexpr int kMaxLine = 1024;

LogSink current_sink = nullptr;

void emit(LogLevel level, const char* format, va_list arguments) {
  char text[kMaxLine];
  // The buffer holds 1023 characters and the closing zero; the rest of a longer line is dropped.
  std::vsnprintf(text, sizeof text, format, arguments);
  if (current_sink != nullptr) {
    current_sink(level, text);
  } else {
    // No newline is added, so the format must bring its own.
    std::fputs(text, stderr);
  }
}

}  // namespace

void log_set_sink(LogSink sink) { current_sink = sink; }

void log_error(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  emit(LogLevel::error, format, arguments);
  va_end(arguments);
}

void log_info(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  emit(LogLevel::info, format, arguments);
  va_end(arguments);
}

void log_debug(const char*, ...) {}

void log_debug2(const char*, ...) {}

}  // namespace blastra
