/*
 * Formats each message into a stack buffer first, so the callback and the standard streams get the
 * same text.
 */
#include "core_log.h"

#include <cstdarg>
#include <cstdio>

retro_log_printf_t log_cb = nullptr;

void log_Tilefuse(enum retro_log_level level, const char* format, ...) {
  if (format == nullptr || *format == '\0') return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  if (written < 0) return;
  if (log_cb != nullptr) {
    // Passed as an argument, so a percent sign in the text is not interpreted again.
    log_cb(level, "[Tilefuse] %s", text);
  } else {
    std::fprintf(level == RETRO_LOG_ERROR ? stderr : stdout, "[Tilefuse] %s", text);
  }
}
