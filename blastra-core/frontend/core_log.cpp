/*
 * Sends log text through one function pointer, which starts as the standard error fallback and is
 * replaced by core_log_use.
 */
#include "core_log.h"

#include <cstdarg>
#include <cstdio>

#include "engine_log.h"

namespace blastra {
namespace {

retro_log_printf_t current_log = fallback_log;

void engine_line(LogLevel level, const char* text) {
  // The text is passed as an argument to "%s", so percent signs in it are not read as format
  // directives.
  current_log(static_cast<retro_log_level>(level), "%s", text);
}

}  // namespace

void fallback_log(retro_log_level, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

void core_log_use(retro_log_printf_t log) {
  current_log = log != nullptr ? log : fallback_log;
  log_set_sink(engine_line);
}

retro_log_printf_t log_cb() { return current_log; }

}  // namespace blastra
