#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace mivu::host {

// Reads a whole file; false when it cannot be opened or read.
inline bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

}  // namespace mivu::host
