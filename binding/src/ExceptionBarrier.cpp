#include "mivu/ExceptionBarrier.h"

#include "mivu/Log.h"

namespace mivu::addon {

void LogEscapedException(const char* where, const char* what) noexcept {
  try {
    Log(ADDON_LOG_CRITICAL, "%s: exception caught at the host boundary: %s", where, what);
  } catch (...) {
    // Out of memory while logging: the failure value still reaches the host.
  }
}

}  // namespace mivu::addon
