#pragma once

#include <exception>

namespace mivu::addon {

// Logs at ADDON_LOG_CRITICAL that an exception reached the host boundary at
// `where`. Never throws.
void LogEscapedException(const char* where, const char* what) noexcept;

// Runs fn() at a C entry point: an exception is caught and logged, and
// `failure` is returned in its place, so no exception crosses into the host.
template <class Result, class Fn>
Result CallGuarded(const char* where, Result failure, Fn&& fn) noexcept {
  try {
    return fn();
  } catch (const std::exception& error) {
    LogEscapedException(where, error.what());
  } catch (...) {
    LogEscapedException(where, "unknown exception");
  }
  return failure;
}

// The same for a call without a result.
template <class Fn>
void CallGuardedVoid(const char* where, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& error) {
    LogEscapedException(where, error.what());
  } catch (...) {
    LogEscapedException(where, "unknown exception");
  }
}

}  // namespace mivu::addon
