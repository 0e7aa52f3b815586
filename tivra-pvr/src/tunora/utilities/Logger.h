#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tunora::utilities {

enum class LogLevel : int32_t {
  LEVEL_DEBUG = 0,
  LEVEL_INFO = 1,
  LEVEL_WARNING = 2,
  LEVEL_ERROR = 3,
};

// The add-on's one logger. Lines read: prefix, " - ", message, with control
// characters escaped (mivu/tools/ControlEscapes.h). Every URL
// must pass through WebUtils::RedactUrl before it is given to Log, and
// tokens, passwords and authorization headers are never logged.
class Logger {
 public:
  // Receives each finished line; must be safe to call from several threads.
  using Sink = std::function<void(LogLevel level, const char* message)>;

  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  static Logger& GetInstance();

  void SetImplementation(Sink sink);
  void SetPrefix(const std::string& prefix);

  // printf-style; the format usually begins "%s - " with the operation name.
  static void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  Logger();

  std::mutex m_mutex;  // guards the two members; a line is written outside it
  std::shared_ptr<const Sink> m_implementation;
  std::string m_prefix;
};

}  // namespace tunora::utilities
