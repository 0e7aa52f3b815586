/*
 * Passes poppler's messages to the host log through one callback, gated by a flag. Starting sets
 * the flag and registers the callback; stopping clears the flag alone, so poppler can still call
 * in later and the message is dropped.
 */
#include "LibraryMessages.h"

#include <mutex>

#include <Error.h>

#include "mivu/Log.h"
#include "mivu/tools/Resident.h"

namespace pdfpages {

namespace {

// Guards `hostListens`; held while a message is handed to the host, so that
// stopping waits for a message on its way.
std::mutex messagesLock;
bool hostListens = false;

const char* CategoryName(ErrorCategory category) {
  switch (category) {
    case errSyntaxWarning:
      return "Syntax Warning";
    case errSyntaxError:
      return "Syntax Error";
    case errConfig:
      return "Config Error";
    case errCommandLine:
      return "Command Line Error";
    case errIO:
      return "IO Error";
    case errNotAllowed:
      return "Permission Error";
    case errUnimplemented:
      return "Unimplemented Feature";
    case errInternal:
      return "Internal Error";
  }
  return "Error";
}

// The lock is not recursive, so nothing called under it may report through poppler again.
void ToHostLog(ErrorCategory category, Goffset position, const char* message) {
  std::lock_guard<std::mutex> lock(messagesLock);
  if (!hostListens) {
    return;
  }
  // A negative position means that no place in the file is known, so the number is left out.
  if (position >= 0) {
    mivu::Log(ADDON_LOG_DEBUG, "poppler: %s (%lld): %s", CategoryName(category), static_cast<long long>(position),
              message);
  } else {
    mivu::Log(ADDON_LOG_DEBUG, "poppler: %s: %s", CategoryName(category), message);
  }
}

}  // namespace

void StartLibraryMessages() {
  // Comes first, so poppler never holds the address of code that could be unloaded.
  mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&ToHostLog));
  std::lock_guard<std::mutex> lock(messagesLock);
  hostListens = true;
  setErrorCallback(ToHostLog);
}

void StopLibraryMessages() {
  std::lock_guard<std::mutex> lock(messagesLock);
  hostListens = false;
}

}  // namespace pdfpages
