/*
 * Keeps log lines in the order they arrive and can echo them to a stream as well. One mutex guards
 * the lines and the echo settings, so threads may log at once without mixing echoed lines. Texts
 * are stored as given and escaped only in the echo.
 */
#include "mivuhost/LogCapture.h"

#include <mivu/tools/ControlEscapes.h>

namespace mivu::host {

// A null stream turns the echo off. The stream is not owned and must outlive its use here; lines
// already stored are not echoed.
void LogCapture::SetEcho(std::ostream* stream, ADDON_LOG lowest) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_echo = stream;
  m_echoLowest = lowest;
}

void LogCapture::Add(ADDON_LOG level, const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.push_back({level, text});
  if (m_echo && level >= m_echoLowest) {
    *m_echo << "log [" << LevelName(level) << "] " << mivu::tools::EscapeControlCharacters(text) << "\n";
  }
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The copy is made under the lock, so the caller can walk it while others add lines.
  return m_lines;
}

bool LogCapture::Contains(ADDON_LOG level, const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const LogLine& line : m_lines) {
    // The level must match exactly: an error is not found by asking for warnings.
    if (line.level == level && line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

const char* LogCapture::LevelName(ADDON_LOG level) {
  switch (level) {
    case ADDON_LOG_DEBUG:
      return "debug";
    case ADDON_LOG_INFO:
      return "info";
    case ADDON_LOG_WARNING:
      return "warning";
    case ADDON_LOG_ERROR:
      return "error";
    case ADDON_LOG_CRITICAL:
      return "critical";
  }
  return "unknown";
}

}  // namespace mivu::host
