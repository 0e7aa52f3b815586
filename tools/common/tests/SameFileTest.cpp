// Whether a tool's output names one of its inputs, by any name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SameFile.h"
#include "ToolFileTest.h"

namespace {

namespace fs = std::filesystem;
using mivu::tools::testing::ToolFileTest;

// Builds one folder with files, a hard link, symbolic links, a FIFO and a subfolder, then checks
// WouldReplace against a table of path pairs.
class SameFileTest : public ToolFileTest {};

TEST_F(SameFileTest, AnOutputReplacesItsInputByAnyNameButNothingWrittenInPlace) {
  const std::string f = folder_;
  WriteText(f + "/input", "in");
  WriteText(f + "/other", "other");
  fs::create_directory(f + "/sub");
  fs::create_symlink("input", f + "/link");
  // The target is relative to the link's own folder, and the setup writes no "later", so this link
  // resolves to a missing file.
  fs::create_symlink("later", f + "/dangling");
  ASSERT_EQ(link((f + "/input").c_str(), (f + "/hard").c_str()), 0);
  ASSERT_EQ(mkfifo((f + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string output;
    std::string other;
    bool replaces;
  };
  // True also covers a file yet to be created: "dangling" leads to "later", so the two match.
  // Equal paths still expect false for a FIFO, a folder, or a name inside the missing folder
  // "none".
  const Case cases[] = {
      {f + "/input", f + "/input", true},
      {f + "/./input", f + "/input", true},
      {f + "/sub/../input", f + "/input", true},
      {f + "/link", f + "/input", true},
      {f + "/input", f + "/link", true},
      {f + "/hard", f + "/input", true},
      {f + "/other", f + "/input", false},
      {f + "/later", f + "/./later", true},
      {f + "/dangling", f + "/later", true},
      {f + "/new", f + "/later", false},
      {f + "/none/x", f + "/none/x", false},
      {f + "/fifo", f + "/fifo", false},
      {f + "/sub", f + "/sub", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mivu::tools::WouldReplace(c.output, c.other), c.replaces) << c.output << " over " << c.other;
  }
}

}  // namespace
