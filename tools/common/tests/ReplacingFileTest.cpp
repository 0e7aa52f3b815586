// Whole-file writes over every kind of thing that can stand at the path, and
// a write that a signal stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ReplacingFile.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;

const std::string kBytes = "the new bytes";

class ReplacingFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "replacing-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A new folder for one case.
  std::string Folder(const std::string& name) const {
    const std::string folder = folder_ + "/" + name;
    fs::create_directories(folder);
    return folder;
  }

  static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static bool IsLinkTo(const std::string& path, const std::string& text) {
    return fs::is_symlink(path) && fs::read_symlink(path).string() == text;
  }

  std::string folder_;
};

// What stands at the path before the write, whether the write succeeds (and
// else why not), and what stands in the case's folder afterwards.
struct TargetCase {
  std::string kind;
  std::function<void(const std::string& folder)> plant;
  std::string reason;  // empty when the write succeeds
  std::function<void(const std::string& folder)> check;
  std::vector<std::string> namesAfter;
};

TEST_F(ReplacingFileTest, EachKindOfTargetIsReplacedWrittenIntoOrRefused) {
  const std::string interim = "out.partial-" + std::to_string(getpid());
  int reader = -1;
  const TargetCase cases[] = {
      {"nothing", [](const std::string&) {}, "",
       [](const std::string& f) { EXPECT_EQ(ReadText(f + "/out"), kBytes); }, {"out"}},
      {"a regular file", [](const std::string& f) { WriteText(f + "/out", "old"); }, "",
       [](const std::string& f) {
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f + "/out")));
         EXPECT_EQ(ReadText(f + "/out"), kBytes);
       },
       {"out"}},
      {"a link to a file elsewhere",
       [](const std::string& f) {
         fs::create_directory(f + "/kept");
         WriteText(f + "/kept/save", "old");
         fs::create_symlink("kept/save", f + "/out");
       },
       "",
       [](const std::string& f) {
         EXPECT_TRUE(IsLinkTo(f + "/out", "kept/save"));
         EXPECT_EQ(ReadText(f + "/kept/save"), kBytes);
         EXPECT_THAT(Names(f + "/kept"), ElementsAre("save"));
       },
       {"kept", "out"}},
      {"links in a chain",
       [](const std::string& f) {
         WriteText(f + "/save", "old");
         fs::create_symlink("save", f + "/hop");
         fs::create_symlink(f + "/hop", f + "/out");
       },
       "",
       [](const std::string& f) {
         EXPECT_TRUE(IsLinkTo(f + "/out", f + "/hop"));
         EXPECT_TRUE(IsLinkTo(f + "/hop", "save"));
         EXPECT_EQ(ReadText(f + "/save"), kBytes);
       },
       {"hop", "out", "save"}},
      {"a dangling link",
       [](const std::string& f) {
         fs::create_directory(f + "/kept");
         fs::create_symlink("kept/later", f + "/out");
       },
       "",
       [](const std::string& f) {
         EXPECT_TRUE(IsLinkTo(f + "/out", "kept/later"));
         EXPECT_EQ(ReadText(f + "/kept/later"), kBytes);
       },
       {"kept", "out"}},
      {"a link planted at the interim name",
       [&](const std::string& f) {
         WriteText(f + "/victim", "victim");
         fs::create_symlink(f + "/victim", f + "/" + interim);
       },
       "",
       [&](const std::string& f) {
         EXPECT_EQ(ReadText(f + "/victim"), "victim");
         EXPECT_TRUE(IsLinkTo(f + "/" + interim, f + "/victim")) << "another's file stays";
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f + "/out")));
         EXPECT_EQ(ReadText(f + "/out"), kBytes);
       },
       {"out", interim, "victim"}},
      {"a FIFO that something reads",
       [&](const std::string& f) {
         ASSERT_EQ(mkfifo((f + "/out").c_str(), 0600), 0);
         reader = open((f + "/out").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         ASSERT_GE(reader, 0);
       },
       "",
       [&](const std::string& f) {
         EXPECT_TRUE(fs::is_fifo(f + "/out"));
         std::string received(64, '\0');
         received.resize(static_cast<size_t>(std::max<ssize_t>(0, read(reader, received.data(), received.size()))));
         EXPECT_EQ(received, kBytes);
         close(reader);
       },
       {"out"}},
      {"a FIFO that nothing reads",
       [](const std::string& f) { ASSERT_EQ(mkfifo((f + "/out").c_str(), 0600), 0); }, "is a FIFO that nothing reads",
       [](const std::string& f) { EXPECT_TRUE(fs::is_fifo(f + "/out")); }, {"out"}},
      {"a link to a device", [](const std::string& f) { fs::create_symlink("/dev/null", f + "/out"); }, "",
       [](const std::string& f) {
         EXPECT_TRUE(IsLinkTo(f + "/out", "/dev/null"));
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
       },
       {"out"}},
      {"a folder", [](const std::string& f) { fs::create_directory(f + "/out"); }, "is a folder",
       [](const std::string& f) { EXPECT_TRUE(fs::is_directory(fs::symlink_status(f + "/out"))); }, {"out"}},
      {"a link loop", [](const std::string& f) { fs::create_symlink("out", f + "/out"); },
       "Too many levels of symbolic links", [](const std::string& f) { EXPECT_TRUE(IsLinkTo(f + "/out", "out")); },
       {"out"}},
  };
  int number = 0;
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string folder = Folder(std::to_string(++number));
    c.plant(folder);
    std::string error;
    const bool written = mivu::tools::WriteWholeFile(folder + "/out", kBytes.data(), kBytes.size(), error);
    EXPECT_EQ(written, c.reason.empty()) << error;
    EXPECT_EQ(error, c.reason);
    c.check(folder);
    std::vector<std::string> expected = c.namesAfter;
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(Names(folder), ElementsAreArray(expected)) << "no interim file is left";
  }
}

// A tool stopped while it writes leaves the earlier file as it was and no
// interim file beside it.
TEST_F(ReplacingFileTest, AWriteStoppedBySigintOrSigtermLeavesNoInterimFile) {
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    const std::string folder = Folder(std::to_string(signalNumber));
    const std::string out = folder + "/out";
    WriteText(out, "old");
    EXPECT_EXIT(
        {
          // As a tool started from a shell has it.
          ::signal(signalNumber, SIG_DFL);
          mivu::tools::ReplacingFile file;
          std::string error;
          if (file.Open(out, error) && file.Write(kBytes.data(), kBytes.size(), error) &&
              std::fflush(file.Stream()) == 0) {
            raise(signalNumber);
          }
          std::_Exit(0);
        },
        testing::KilledBySignal(signalNumber), "");
    EXPECT_EQ(ReadText(out), "old");
    EXPECT_THAT(Names(folder), ElementsAre("out"));
  }
}

}  // namespace
