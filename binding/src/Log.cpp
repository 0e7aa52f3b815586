/*
 * Formats a printf-style message completely before handing it to the host's log as one text.
 */
#include "mivu/Log.h"

#include <cstdarg>
#include <string>

#include "HostAccess.h"
#include "mivu/tools/StringUtils.h"

namespace mivu {

void Log(ADDON_LOG level, const char* format, ...) {
  // Host() dereferences this pointer, so a message logged without an interface is dropped.
  if (addon::CPrivateBase::m_interface == nullptr) {
    return;
  }
  va_list args;
  va_start(args, format);
  const std::string text = tools::StringUtils::FormatV(format, args);
  va_end(args);
  addon::detail::Host().log(addon::detail::HostHandle(), level, text.c_str());
}

}  // namespace mivu
