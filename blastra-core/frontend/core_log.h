// The bomber core's log function: the front end's log interface when it
// offers one, else `fallback_log`, which writes the text to standard error.
// The engine's and the computer players' lines go the same way.
#pragma once

#include "libretro.h"

namespace blastra {

// Takes the front end's log function (null: standard error from now on) and
// points the engine's log at it. Called by retro_init.
void core_log_use(retro_log_printf_t log);

// The log function in use; never null.
retro_log_printf_t log_cb();

// Writes the formatted text to standard error; the level is ignored.
void fallback_log(retro_log_level level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace blastra
