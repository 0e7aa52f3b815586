/*
 * Puts a fixed prefix before the message and ends the line itself.
 */
#include "PlatformLog.h"

#include <cstdio>

namespace mivu::platform {

void LogPlatformError(const std::string& message) {
  std::fprintf(stderr, "mivu-platform: %s\n", message.c_str());
}

}  // namespace mivu::platform
