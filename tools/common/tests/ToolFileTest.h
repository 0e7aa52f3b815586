// A folder of the test's own for each case of the tools' file tests, and
// reading back what they wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace mivu::tools::testing {

class ToolFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = mivu::test_files::MakeTempFolder("tool-files");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A new folder for one case.
  std::string Folder(const std::string& name) const {
    const std::string folder = folder_ + "/" + name;
    std::filesystem::create_directories(folder);
    return folder;
  }

  static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

}  // namespace mivu::tools::testing
