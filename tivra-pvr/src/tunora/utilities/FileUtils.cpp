#include "tunora/utilities/FileUtils.h"

#include <mivu/Filesystem.h>

namespace tunora::utilities {

bool FileUtils::FileExists(const std::string& path) { return mivu::vfs::FileExists(path, false); }

}  // namespace tunora::utilities
