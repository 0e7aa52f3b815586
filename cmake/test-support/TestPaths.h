// Where a test program finds the build and source folders: the folders it was
// built from, unless MIVU_BUILD_DIR or MIVU_SOURCE_DIR names others. So a test
// program runs the same from ctest, from any folder or under a debugger.
#pragma once

#include <string>

namespace mivu::test_paths {

// The build folder (with lib/, bin/, tests/), without a trailing slash.
std::string BuildDir();

// The top of the source tree, without a trailing slash.
std::string SourceDir();

// The shared download cache of the source tree (.cache), where scripts/fetch.d
// keeps third-party reference files.
std::string CacheDir();

}  // namespace mivu::test_paths
