#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace mivu::host {

// The text with ASCII capitals made small, for comparisons that ignore
// letter case (names typed on the command line, URL parameter names).
inline std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

}  // namespace mivu::host
