#pragma once

#include <string>

namespace mivu::host {

// A settings file line "TYPE NAME VALUE": VALUE is everything after the
// single space that follows NAME (empty when none follows).
struct SettingsLine {
  std::string type;
  std::string name;
  std::string value;
};

// False when the line has no space, so no NAME.
inline bool SplitSettingsLine(const std::string& line, SettingsLine& parts) {
  const size_t typeEnd = line.find(' ');
  if (typeEnd == std::string::npos) {
    return false;
  }
  const size_t nameEnd = line.find(' ', typeEnd + 1);
  parts.type = line.substr(0, typeEnd);
  parts.name = line.substr(typeEnd + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - typeEnd - 1);
  parts.value = nameEnd == std::string::npos ? "" : line.substr(nameEnd + 1);
  return true;
}

}  // namespace mivu::host
