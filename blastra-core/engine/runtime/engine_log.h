// Logging of the bomber core. The engine and the computer players write
// through these functions; the front end points them at the front end's log
// function (levels 0 debug, 1 info, 2 warning, 3 error). Until it does, lines
// go to standard error.
#pragma once

namespace blastra {

enum class LogLevel { debug = 0, info = 1, warning = 2, error = 3 };

// Receives one formatted line. May be called on the front end's thread only.
using LogSink = void (*)(LogLevel level, const char* text);

// Installs `sink` (null: standard error again).
void log_set_sink(LogSink sink);

// Format at most 1024 bytes (longer text is cut) and pass the text on.
void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The debug levels write nothing in this core.
void log_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_debug2(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace blastra
