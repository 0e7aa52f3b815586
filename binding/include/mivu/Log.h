#pragma once

#include "mivu/c-api/addon_base.h"

namespace mivu {

// Formats a line printf-style (tools::StringUtils::FormatV) and hands it with
// its level to the host's log. No prefix, no level filter; a null or empty
// format logs an empty line. Does nothing before ADDON_Create has run. Any
// thread.
void Log(ADDON_LOG level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace mivu
