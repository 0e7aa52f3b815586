// The stand-in platform's own diagnostics: one line on standard error, the
// way the platform's frameworks report to the system console.
#ifndef MIVU_PLATFORM_PLATFORM_LOG_H_
#define MIVU_PLATFORM_PLATFORM_LOG_H_

#include <string>

namespace mivu::platform {

void LogPlatformError(const std::string& message);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_PLATFORM_LOG_H_
