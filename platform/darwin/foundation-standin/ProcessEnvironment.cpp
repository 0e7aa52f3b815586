#include "ProcessEnvironment.h"

namespace mivu::platform {

std::filesystem::path DiskPath(const ProcessEnvironment& environment, const std::string& devicePath) {
  // Resolving against "/" first keeps ".." from climbing above the root, as
  // on the device itself.
  std::filesystem::path normal = (std::filesystem::path("/") / devicePath).lexically_normal();
  return environment.deviceRoot / normal.relative_path();
}

}  // namespace mivu::platform
