/*
 * Looks up each folder when asked, taking a non-empty environment variable over the path compiled
 * in; the cache folder follows the source folder, so overriding that moves both.
 */
#include "TestPaths.h"

#include <cstdlib>

namespace mivu::test_paths {
namespace {

std::string FromEnvironment(const char* name, const char* builtIn) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return value != nullptr && *value != '\0' ? value : builtIn;
}

}  // namespace

std::string BuildDir() { return FromEnvironment("MIVU_BUILD_DIR", MIVU_TEST_BUILD_DIR); }

std::string SourceDir() { return FromEnvironment("MIVU_SOURCE_DIR", MIVU_TEST_SOURCE_DIR); }

std::string CacheDir() { return SourceDir() + "/.cache"; }

}  // namespace mivu::test_paths
