#include "LibraryMessages.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include <Error.h>

#include "mivu/Log.h"
#include "mivu/tools/Resident.h"

namespace pdfpages {

namespace {

// Guards `hostListens`; held while a message is handed to the host, so that
// stopping waits for a message on its way.
std::mutex messagesLock;
bool hostListens = false;

thread_local bool insideLibrary = false;

// The stream `stderr` named before ours replaced it; set once.
FILE* formerStandardError = nullptr;

// While the host takes a message, what it writes to `stderr` itself goes to
// the former stream, and never back into the log it is writing.
class CHostTurn {
 public:
  CHostTurn() : m_wasInside(insideLibrary) { insideLibrary = false; }
  ~CHostTurn() { insideLibrary = m_wasInside; }
  CHostTurn(const CHostTurn&) = delete;
  CHostTurn& operator=(const CHostTurn&) = delete;

 private:
  bool m_wasInside;
};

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

void ToHostLog(ErrorCategory category, Goffset position, const char* message) {
  std::lock_guard<std::mutex> lock(messagesLock);
  if (!hostListens) {
    return;
  }
  const CHostTurn hostTurn;
  if (position >= 0) {
    mivu::Log(ADDON_LOG_DEBUG, "poppler: %s (%lld): %s", CategoryName(category), static_cast<long long>(position),
              message);
  } else {
    mivu::Log(ADDON_LOG_DEBUG, "poppler: %s: %s", CategoryName(category), message);
  }
}

// Each line written by a thread inside poppler becomes one message.
void LinesToHostLog(const char* data, size_t size) {
  std::lock_guard<std::mutex> lock(messagesLock);
  if (!hostListens) {
    return;
  }
  const CHostTurn hostTurn;
  const std::string text(data, size);
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) {
      mivu::Log(ADDON_LOG_DEBUG, "poppler: %s", text.substr(start, end - start).c_str());
    }
    start = end + 1;
  }
}

ssize_t WriteStandardError(void*, const char* data, size_t size) {
  if (insideLibrary) {
    LinesToHostLog(data, size);
    return static_cast<ssize_t>(size);
  }
  return static_cast<ssize_t>(std::fwrite(data, 1, size, formerStandardError));
}

// Unbuffered like the stream it stands in for, so that every write reaches
// the former stream at once and in order, and a line poppler writes comes
// in one piece.
void RouteStandardError() {
  static std::once_flag routed;
  std::call_once(routed, [] {
    FILE* ours = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteStandardError, nullptr, nullptr});
    if (ours == nullptr) {
      return;
    }
    std::setvbuf(ours, nullptr, _IONBF, 0);
    std::fflush(stderr);
    formerStandardError = stderr;
    stderr = ours;
  });
}

}  // namespace

void StartLibraryMessages() {
  mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&ToHostLog));
  RouteStandardError();
  std::lock_guard<std::mutex> lock(messagesLock);
  hostListens = true;
  setErrorCallback(ToHostLog);
}

void StopLibraryMessages() {
  std::lock_guard<std::mutex> lock(messagesLock);
  hostListens = false;
}

CLibraryCall::CLibraryCall() : m_wasInside(insideLibrary) { insideLibrary = true; }

CLibraryCall::~CLibraryCall() { insideLibrary = m_wasInside; }

}  // namespace pdfpages
