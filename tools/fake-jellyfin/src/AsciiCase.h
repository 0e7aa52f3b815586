#pragma once

#include <string>
#include <vector>

namespace fakejellyfin {

// The text with A-Z lowered, for the comparisons the real server makes
// without regard to letter case (user names, query words, sort names).
inline std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The values of the query parameter `name`, its name matched without regard
// to letter case as the real server matches it ("userId", "UserId").
template <class Params>
std::vector<std::string> QueryValues(const Params& params, const std::string& name) {
  std::vector<std::string> values;
  const std::string wanted = AsciiLower(name);
  for (const auto& [key, value] : params)
    if (AsciiLower(key) == wanted) values.push_back(value);
  return values;
}

}  // namespace fakejellyfin
