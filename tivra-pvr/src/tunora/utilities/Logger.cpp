#include "tunora/utilities/Logger.h"

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/StringUtils.h>

#include <cstdarg>
#include <utility>

namespace tunora::utilities {

Logger::Logger() : m_implementation(std::make_shared<const Sink>([](LogLevel, const char*) {})) {}

Logger& Logger::GetInstance() {
  static Logger logger;
  return logger;
}

void Logger::SetImplementation(Sink sink) {
  auto implementation = std::make_shared<const Sink>(std::move(sink));
  std::lock_guard<std::mutex> lock(m_mutex);
  m_implementation = std::move(implementation);
}

void Logger::SetPrefix(const std::string& prefix) {
  // The prefix becomes part of the format pattern: keep its '%' literal.
  std::string escaped;
  for (const char c : prefix) {
    escaped += c;
    if (c == '%') escaped += '%';
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_prefix = std::move(escaped);
}

void Logger::Log(LogLevel level, const char* format, ...) {
  Logger& logger = GetInstance();
  std::shared_ptr<const Sink> implementation;
  std::string pattern;
  {
    std::lock_guard<std::mutex> lock(logger.m_mutex);
    implementation = logger.m_implementation;
    pattern = logger.m_prefix;
  }
  if (!pattern.empty()) pattern += " - ";
  pattern += format != nullptr ? format : "";

  va_list args;
  va_start(args, format);
  // Ids, names and codes from the server are logged as they came: none of
  // their control characters may start a line of its own or reach a
  // terminal.
  const std::string text =
      mivu::tools::EscapeControlCharacters(mivu::tools::StringUtils::FormatV(pattern.c_str(), args));
  va_end(args);
  (*implementation)(level, text.c_str());
}

}  // namespace tunora::utilities
