// Fresh folders and whole files for the tests.
#pragma once

#include <string>

namespace tilefuse_test {

// A new empty folder named after the running test.
std::string MakeTempDirectory(const std::string& name);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace tilefuse_test
