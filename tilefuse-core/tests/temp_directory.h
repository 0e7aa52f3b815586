// Fresh folders and whole files for the tests.
#pragma once

#include <filesystem>
#include <string>

#include "run_helpers.h"

namespace tilefuse_test {

using retrorun::MakeTempDirectory;
using retrorun::ReadWholeFile;
using retrorun::WriteWholeFile;

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace tilefuse_test
