// Whole-file writes over every kind of thing that can stand at the path, a
// write that a signal stops or that the process's ignored signals leave
// alone, and a rename refused at the commit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ReplacingFile.h"
#include "TestFiles.h"
#include "ToolFileTest.h"

namespace {

namespace fs = std::filesystem;
using mivu::tools::testing::ToolFileTest;
using testing::ElementsAre;
using testing::ElementsAreArray;

const std::string kBytes = "the new bytes";

class ReplacingFileTest : public ToolFileTest {
 protected:
  static bool IsLinkTo(const std::string& path, const std::string& text) {
    return fs::is_symlink(path) && fs::read_symlink(path).string() == text;
  }
};

// What stands at the path before the write, whether the write succeeds (and
// else why not), and what stands in the case's folder afterwards. A case
// that needs a device has the folder's own "null" (the numbers of the
// machine's null device) made first.
struct TargetCase {
  std::string kind;
  std::function<void(const std::string& folder)> plant;
  std::string reason;  // empty when the write succeeds
  std::function<void(const std::string& folder)> check;
  std::vector<std::string> namesAfter;
  bool needsDevice = false;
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
      {"a device", [](const std::string& f) { fs::rename(f + "/null", f + "/out"); }, "",
       [](const std::string& f) { EXPECT_TRUE(fs::is_character_file(fs::symlink_status(f + "/out"))); }, {"out"},
       true},
      {"a link to a device", [](const std::string& f) { fs::create_symlink("null", f + "/out"); }, "",
       [](const std::string& f) {
         EXPECT_TRUE(IsLinkTo(f + "/out", "null"));
         EXPECT_TRUE(fs::is_character_file(fs::symlink_status(f + "/null")));
       },
       {"null", "out"}, true},
      {"a folder", [](const std::string& f) { fs::create_directory(f + "/out"); }, "is a folder",
       [](const std::string& f) { EXPECT_TRUE(fs::is_directory(fs::symlink_status(f + "/out"))); }, {"out"}},
      {"a link loop", [](const std::string& f) { fs::create_symlink("out", f + "/out"); },
       "Too many levels of symbolic links", [](const std::string& f) { EXPECT_TRUE(IsLinkTo(f + "/out", "out")); },
       {"out"}},
  };
  int number = 0;
  std::string skipped;
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string folder = Folder(std::to_string(++number));
    if (c.needsDevice) {
      if (const std::string reason = mivu::test_files::MakeCharacterDevice(folder + "/null", 1, 3); !reason.empty()) {
        skipped += c.kind + ": " + reason + "; ";
        continue;
      }
    }
    c.plant(folder);
    std::string error;
    const bool written = mivu::tools::WriteWholeFile(folder + "/out", kBytes.data(), kBytes.size(), error);
    EXPECT_EQ(written, c.reason.empty()) << error;
    EXPECT_EQ(error, c.reason.empty() ? "" : "cannot write " + folder + "/out: " + c.reason);
    c.check(folder);
    std::vector<std::string> expected = c.namesAfter;
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(Names(folder), ElementsAreArray(expected)) << "no interim file is left";
  }
  if (!skipped.empty()) {
    GTEST_SKIP() << "the other kinds passed; skipped " << skipped;
  }
}

// A tool stopped while it writes (a closed terminal, Ctrl-C, Ctrl-\\, kill)
// leaves the earlier file as it was and no interim file beside it.
TEST_F(ReplacingFileTest, AWriteStoppedByAnEndingSignalLeavesNoInterimFile) {
  for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    const std::string folder = Folder(std::to_string(signalNumber));
    const std::string out = folder + "/out";
    WriteText(out, "old");
    EXPECT_EXIT(
        {
          // As a tool started from a shell has it; SIGQUIT dumps no core.
          ::signal(signalNumber, SIG_DFL);
          const rlimit noCore{};
          setrlimit(RLIMIT_CORE, &noCore);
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

// A tool started with SIGHUP or SIGINT ignored (by nohup, or as a
// background job) leaves them ignored while it writes: such a signal neither
// ends it nor costs it the file.
TEST_F(ReplacingFileTest, SignalsTheProcessIgnoresStayIgnored) {
  const std::string out = folder_ + "/out";
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGINT, SIG_IGN);
        mivu::tools::ReplacingFile file;
        std::string error;
        const bool opened = file.Open(out, error) && file.Write(kBytes.data(), kBytes.size(), error);
        raise(SIGHUP);
        raise(SIGINT);
        const bool committed = opened && file.Commit(error);
        struct sigaction hangUp {};
        struct sigaction interrupt {};
        sigaction(SIGHUP, nullptr, &hangUp);
        sigaction(SIGINT, nullptr, &interrupt);
        std::fprintf(stderr, "%s; SIGHUP %s, SIGINT %s\n", committed ? "written" : error.c_str(),
                     hangUp.sa_handler == SIG_IGN ? "ignored" : "taken",
                     interrupt.sa_handler == SIG_IGN ? "ignored" : "taken");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "written; SIGHUP ignored, SIGINT ignored");
  EXPECT_EQ(ReadText(out), kBytes);
}

// A rename refused at the commit fails the write: here a folder came to
// stand at the file's name meanwhile, and stays as it was.
TEST_F(ReplacingFileTest, ARenameRefusedAtTheCommitFailsTheWrite) {
  const std::string folder = Folder("rename");
  const std::string out = folder + "/out";
  mivu::tools::ReplacingFile file;
  std::string error;
  ASSERT_TRUE(file.Open(out, error)) << error;
  ASSERT_TRUE(file.Write(kBytes.data(), kBytes.size(), error)) << error;
  fs::create_directory(out);
  WriteText(out + "/kept", "kept");
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(error, "cannot write " + out + ": Is a directory");
  EXPECT_EQ(ReadText(out + "/kept"), "kept");
  EXPECT_THAT(Names(folder), ElementsAre("out")) << "no interim file is left";
}

}  // namespace
