/*
 * Gives a running test an empty folder named after it, and reads and writes whole files as exact
 * bytes.
 */
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tilefuse_test {

// Call it only inside a test, since current_test_info() is null elsewhere; a second call with the
// same name empties the first folder.
std::string MakeTempDirectory(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string test_name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized names hold slashes: "Sizes/Save.Loads/0" becomes "Sizes_Save.Loads_0", a single
  // folder level.
  for (char& c : test_name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "tilefuse-tests" / test_name / name;
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

// A file that cannot be opened reads as "", just like an empty one.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes within the statement, so a read right after sees the bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Follows links, so a dangling link counts as absent.
bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace tilefuse_test
