#include "ProcessEnvironment.h"

namespace mivu::platform {

std::filesystem::path DiskPath(const ProcessEnvironment& environment, const std::string& devicePath) {
  // Resolving against "/" first keeps ".." from climbing above the root, as
  // on the device itself.
  std::filesystem::path normal = (std::filesystem::path("/") / devicePath).lexically_normal();
  return environment.deviceRoot / normal.relative_path();
}

std::optional<std::string> PreferencesFolder(const ProcessEnvironment& environment) {
  if (environment.preferencesFolder) {
    return environment.preferencesFolder;
  }
  if (environment.appGroupContainer) {
    return *environment.appGroupContainer + "/Library/Preferences";
  }
  return std::nullopt;
}

}  // namespace mivu::platform
