#pragma once

#include <string>

namespace fakejellyfin {

// The text with A-Z lowered, for the comparisons the real server makes
// without regard to letter case (user names, query words, sort names).
inline std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace fakejellyfin
