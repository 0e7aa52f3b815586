#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "mivu/c-api/addon_base.h"

namespace mivu::host {

struct LogLine {
  ADDON_LOG level;
  std::string text;
};

// Every line the add-on logged, with its level. Thread-safe.
class LogCapture {
 public:
  // With a stream, each line of `lowest` level or above is also printed to
  // it as it arrives, its control characters escaped; null stops. The stream must outlive the echo.
  void SetEcho(std::ostream* stream, ADDON_LOG lowest = ADDON_LOG_DEBUG);
  void Add(ADDON_LOG level, const std::string& text);
  std::vector<LogLine> Lines() const;
  // Whether some line of `level` contains `fragment`.
  bool Contains(ADDON_LOG level, const std::string& fragment) const;

  static const char* LevelName(ADDON_LOG level);

 private:
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
  std::ostream* m_echo = nullptr;
  ADDON_LOG m_echoLowest = ADDON_LOG_DEBUG;
};

}  // namespace mivu::host
