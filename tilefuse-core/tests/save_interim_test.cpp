// The interim file through which the save is written at shut-down: a write
// that fails says why and keeps the last good record, an ending signal waits
// until the record is written, and no interim file outlives a session.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TestSignals.h"
#include "save_file_fixture.h"

namespace tilefuse_test {
namespace {

const std::string kDigits = "0123456789abcdef0123456789abcdef";

// Loads the record and starts a new game, so that the record written at
// shut-down differs from the one in the file.
void PlayANewGame(FakeFrontEnd& front_end) {
  ASSERT_TRUE(front_end.Load());
  front_end.Press({0, 1 << 3, 0});
}

// A write that fails keeps the last good record and says why: a front end
// whose file system stores less than asked or finds the disk full, the
// core's own files past the largest file the process may write.
TEST_F(TilefuseSaveFileTest, AFailedWriteKeepsTheLastGoodRecordAndSaysWhy) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  struct Case {
    const char* name;
    bool front_end_files;
    void (*fail)();
    std::string reason;
  };
  const Case cases[] = {
      {"a short write", true, [] { FakeVfsState().short_write = true; },
       "the front end's file system wrote 687 of 688 bytes"},
      {"a full disk", true, [] { FakeVfsState().write_error = ENOSPC; }, "No space left on device"},
      {"a file-size limit", false,
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFakeVfs();
    WriteWholeFile(path_, old);
    settings_.vfs = c.front_end_files ? FakeVfs() : nullptr;
    // In a child process, whose file-size limit may change.
    EXPECT_EXIT(
        {
          FakeFrontEnd front_end(settings_);
          PlayANewGame(front_end);
          c.fail();
          front_end.Unload();
          // Standard error goes to a file too.
          rlimit limit{};
          getrlimit(RLIMIT_FSIZE, &limit);
          limit.rlim_cur = limit.rlim_max;
          setrlimit(RLIMIT_FSIZE, &limit);
          for (const LogLine& line : front_end.log()) std::fputs(line.text.c_str(), stderr);
          std::_Exit(front_end.Logged("Wrote save file") ? 1 : 0);
        },
        testing::ExitedWithCode(0), "Failed to write save file: [^\n]*/Tilefuse\\.srm: " + c.reason + "\n");
    EXPECT_EQ(ReadWholeFile(path_), old);
    EXPECT_EQ(Names(directory_), std::vector<std::string>{"Tilefuse.srm"}) << "no interim file is left";
  }
}

// A folder that will not go from the interim name is named in the log, and
// the save keeps its last good record.
TEST_F(TilefuseSaveFileTest, AFolderAtTheInterimNameIsNamed) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  WriteWholeFile(path_, old);
  std::filesystem::create_directory(path_ + ".tmp");
  WriteWholeFile(path_ + ".tmp/kept", "kept");
  settings_.vfs = FakeVfsWithoutFiles();
  {
    FakeFrontEnd front_end(settings_);
    PlayANewGame(front_end);
    front_end.Unload();
    EXPECT_TRUE(front_end.Logged("Failed to write save file: " + path_ + ": cannot create the interim file " + path_ +
                                 ".tmp: a folder stands there\n"));
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
  EXPECT_EQ(ReadWholeFile(path_ + ".tmp/kept"), "kept");
}

// What a session ended before its rename left through the front end's
// file system goes when the core loads next; nothing else does, and no link
// is followed.
TEST_F(TilefuseSaveFileTest, InterimFilesThatEndedSessionsLeftAreRemovedOnLoad) {
  const std::string record = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  WriteWholeFile(path_, record);
  const std::string leftover = "Tilefuse.srm.tmp-" + kDigits;
  const std::vector<std::string> kept = {
      "Tilefuse.srm.tmp-" + kDigits.substr(1),        "Tilefuse.srm.tmp-" + kDigits + "0",
      "Tilefuse.srm.tmp-0123456789ABCDEF0123456789ABCDEF", "Tilefuse.srm.tmp-" + kDigits.substr(1) + "g",
      "Tilefuse.srm.bad.tmp-" + kDigits,               "Other.srm.tmp-" + kDigits,
  };
  for (const std::string& name : kept) WriteWholeFile(directory_ + "/" + name, "kept");
  WriteWholeFile(directory_ + "/" + leftover, "left over");
  const std::string linked = directory_ + "/Tilefuse.srm.tmp-ffffffffffffffffffffffffffffffff";
  std::filesystem::create_symlink("Other.srm.tmp-" + kDigits, linked);
  std::filesystem::create_directory(directory_ + "/Tilefuse.srm.tmp-eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee");
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Removed 1 interim file that ended sessions left beside the save file: " + path_));
    EXPECT_TRUE(front_end.Logged("Loaded save file: " + path_));
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(directory_ + "/" + leftover)));
  for (const std::string& name : kept) EXPECT_EQ(ReadWholeFile(directory_ + "/" + name), "kept") << name;
  EXPECT_TRUE(std::filesystem::is_symlink(linked));
  EXPECT_TRUE(std::filesystem::is_directory(directory_ + "/Tilefuse.srm.tmp-eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"));
}

// A signal that comes while the record is written (a closed terminal,
// Ctrl-C, Ctrl-\\, kill) takes effect once the interim file is renamed: the
// save file holds the new record and nothing is left beside it. The signal
// comes to the thread that writes, or to the process, which hands it to
// another of the front end's threads.
TEST_F(TilefuseSaveFileTest, AnEndingSignalWaitsUntilTheRecordIsWritten) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  struct Case {
    int signal_number;
    bool to_the_process;
  };
  const Case cases[] = {{SIGHUP, false}, {SIGINT, false}, {SIGQUIT, false}, {SIGTERM, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal_number) + (c.to_the_process ? " to the process" : ""));
    WriteWholeFile(path_, old);
    EXPECT_EXIT(
        {
          ::signal(c.signal_number, SIG_DFL);
          const rlimit no_core{};
          setrlimit(RLIMIT_CORE, &no_core);
          std::promise<void> never;
          std::thread other([future = never.get_future()] { future.wait(); });
          other.detach();
          FakeFrontEnd front_end(settings_);
          PlayANewGame(front_end);
          const int signal_number = c.signal_number;
          if (c.to_the_process) {
            FakeVfsState().on_write = [signal_number] {
              kill(getpid(), signal_number);
              mivu::test_signals::WaitUntilTaken(signal_number);
            };
          } else {
            FakeVfsState().on_write = [signal_number] { raise(signal_number); };
          }
          front_end.Unload();
          std::_Exit(0);
        },
        testing::KilledBySignal(c.signal_number), "");
    const std::string written = ReadWholeFile(path_);
    EXPECT_EQ(written.size(), 688u);
    EXPECT_TRUE(written != old) << "the new record was written";
    EXPECT_EQ(Names(directory_), std::vector<std::string>{"Tilefuse.srm"});
  }
}

}  // namespace
}  // namespace tilefuse_test
