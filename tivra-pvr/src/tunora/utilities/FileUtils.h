#pragma once

#include <string>

namespace tunora::utilities {

class FileUtils {
 public:
  FileUtils() = delete;

  // Asks the host whether the path exists, bypassing the host's cache.
  static bool FileExists(const std::string& path);
};

}  // namespace tunora::utilities
