#pragma once

// Runs the body of one host callback: marks the thread as inside an add-on's
// call and keeps exceptions on the host's side of the C boundary (an
// exception becomes an error line in the host's log and the failure value).

#include <exception>
#include <string>

#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"

namespace mivu::host {

inline void LogCallbackFailure(void* handle, const char* what) noexcept {
  try {
    Host::FromHandle(handle).Log().Add(ADDON_LOG_ERROR, std::string("mivu-host: callback failed: ") + what);
  } catch (...) {
    // Out of memory while logging: the failure value is all that remains.
  }
}

template <class Result, class Body>
Result GuardCallback(void* handle, Result failure, Body&& body) noexcept {
  HostCallScope scope;
  try {
    return body(Host::FromHandle(handle));
  } catch (const std::exception& error) {
    LogCallbackFailure(handle, error.what());
  } catch (...) {
    LogCallbackFailure(handle, "unknown exception");
  }
  return failure;
}

template <class Body>
void GuardVoidCallback(void* handle, Body&& body) noexcept {
  HostCallScope scope;
  try {
    body(Host::FromHandle(handle));
  } catch (const std::exception& error) {
    LogCallbackFailure(handle, error.what());
  } catch (...) {
    LogCallbackFailure(handle, "unknown exception");
  }
}

inline std::string TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace mivu::host
