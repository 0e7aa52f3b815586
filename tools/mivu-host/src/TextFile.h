#pragma once

#include <cstdint>
#include <string>

#include "RegularFile.h"

namespace mivu::host {

// Settings files and language catalogues are small texts.
constexpr uint64_t kLargestTextFile = 16 << 20;

// Reads a whole regular file of at most kLargestTextFile bytes; false with
// the reason in `reason` when it cannot.
inline bool ReadTextFile(const std::string& path, std::string& text, std::string& reason) {
  return mivu::tools::ReadRegularFile(path, kLargestTextFile, text, reason);
}

}  // namespace mivu::host
