#pragma once

#include <cstdarg>
#include <string>

namespace mivu::tools {

class StringUtils {
 public:
  // printf-style formatting into a growing buffer. A null or empty format, a
  // formatting error or an allocation failure gives the empty text.
  static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

  // Replaces every occurrence of `search` in `text`, left to right; the search
  // goes on behind the inserted text, so inserted text is never searched
  // again. An empty `search` changes nothing. Returns the number replaced.
  static int Replace(std::string& text, const std::string& search, const std::string& replacement);
};

}  // namespace mivu::tools
