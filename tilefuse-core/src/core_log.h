// The core's log: every line goes out as "[Tilefuse] <text>", to the front
// end's log callback when it gave one, else to standard error (errors) or
// standard output (the rest).
#pragma once

#include "libretro.h"

// The front end's log callback, null when it offers none.
extern retro_log_printf_t log_cb;

// level: RETRO_LOG_DEBUG .. RETRO_LOG_ERROR. The text is cut at 511
// characters; an empty or missing format logs nothing.
void log_Tilefuse(enum retro_log_level level, const char* format, ...) __attribute__((format(printf, 2, 3)));
