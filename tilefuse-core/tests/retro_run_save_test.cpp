// The save file and save states through the retro-run front end, with its
// own files and with each version of its virtual file system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TestPaths.h"
#include "board_helpers.h"
#include "game_record_check.h"
#include "game_rules.h"
#include "retro_run_process.h"
#include "temp_directory.h"

namespace tilefuse_test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Values for --vfs: the front end offers no file system at all, or the given version of it.
const char* const kFileSystems[] = {"none", "1", "2", "3"};

// Builds a record in the test process with the game's own code, so the bytes have the layout the
// core reads. The scores are unlike those of a fresh game, so a lost record cannot pass for a kept
// one.
std::string PlayingRecord() {
  SetBoard({1, 2, 3, 0, 0, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1}, STATE_PLAYING);
  game_data()->score = 300;
  game_data()->best_score = 9000;
  // The snapshot writes into this buffer, which must have its full 688 bytes beforehand.
  std::string bytes(688, '\0');
  game_data_snapshot(bytes.data());
  return bytes;
}

// Five frames without input are enough: the file is loaded on the first frame and written at
// shut-down. Extra arguments go last.
RunResult RunWithSaves(const std::string& directory, const char* vfs, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments = {"--frames", "5", "--save-dir", directory, "--vfs", vfs};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunCore(arguments);
}

TEST(TilefuseRetroRunSaves, NoFileGivesAFreshGameWrittenAtShutdown) {
  for (const char* vfs : kFileSystems) {
    const std::string directory = MakeTempDirectory(std::string("vfs-") + vfs);
    const RunResult run = RunWithSaves(directory, vfs);
    ASSERT_EQ(run.exit_status, 0) << vfs << run.err;
    EXPECT_THAT(run.err, HasSubstr("[INFO] [Tilefuse] No game data found: " + directory + "/Tilefuse.srm")) << vfs;
    EXPECT_THAT(run.err, HasSubstr("[INFO] [Tilefuse] Wrote save file: " + directory + "/Tilefuse.srm")) << vfs;
    EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm").size(), 688u) << vfs;
    // The interim file must be gone once the save is in place.
    EXPECT_FALSE(FileExists(directory + "/Tilefuse.srm.tmp")) << vfs;
  }
}

TEST(TilefuseRetroRunSaves, FirstFrameLoadsTheFileAndShutdownWritesItBack) {
  const std::string record = PlayingRecord();
  for (const char* vfs : kFileSystems) {
    const std::string directory = MakeTempDirectory(std::string("vfs-") + vfs);
    WriteWholeFile(directory + "/Tilefuse.srm", record);
    const RunResult run = RunWithSaves(directory, vfs);
    ASSERT_EQ(run.exit_status, 0) << vfs << run.err;
    EXPECT_THAT(run.err, HasSubstr("Loaded save file: " + directory + "/Tilefuse.srm")) << vfs;
    // The whole record is compared, so five frames without input must not change one byte of it.
    EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm"), record) << vfs << ": the game resumed untouched";
  }
}

// The player's file is refused but never destroyed: it is moved aside,
// beside any file an earlier refusal moved there, before the fresh game is
// written in its place.
TEST(TilefuseRetroRunSaves, FileOfAnotherSizeIsRefusedKeptAsideAndReplaced) {
  // A sound record with one byte too many, 689 in all, so that its size is the only ground for
  // refusing it.
  const std::string grown = PlayingRecord() + "x";
  // One byte too long, one byte too short, and empty. An empty file is refused as well and not
  // taken for a missing one.
  for (const std::string& bytes : {grown, std::string(687, '\x05'), std::string()}) {
    for (const char* vfs : {"none", "2", "3"}) {
      const std::string directory =
          MakeTempDirectory(std::string("vfs-") + vfs + "-" + std::to_string(bytes.size()));
      const std::string save = directory + "/Tilefuse.srm";
      WriteWholeFile(save, bytes);
      const RunResult run = RunWithSaves(directory, vfs);
      ASSERT_EQ(run.exit_status, 0) << run.err;
      EXPECT_THAT(run.err, HasSubstr("[ERROR] [Tilefuse] Failed to load save file: incorrect size.")) << vfs;
      EXPECT_THAT(run.err, HasSubstr("[WARN] [Tilefuse] Kept the refused save file as " + save + ".bad")) << vfs;
      EXPECT_THAT(run.err, Not(HasSubstr("Loaded save file"))) << vfs;
      EXPECT_EQ(ReadWholeFile(save + ".bad"), bytes) << vfs << " " << bytes.size();
      EXPECT_EQ(ReadWholeFile(save).size(), 688u) << vfs << " " << bytes.size();
    }
  }
  // With .bad and .bad.1 both taken, the refused file must go to .bad.2 and leave the earlier two
  // as they were.
  const std::string directory = MakeTempDirectory("twice");
  const std::string save = directory + "/Tilefuse.srm";
  WriteWholeFile(save + ".bad", "earlier");
  WriteWholeFile(save + ".bad.1", "earlier still");
  WriteWholeFile(save, grown);
  const RunResult run = RunWithSaves(directory, "none");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(ReadWholeFile(save + ".bad"), "earlier");
  EXPECT_EQ(ReadWholeFile(save + ".bad.1"), "earlier still");
  EXPECT_EQ(ReadWholeFile(save + ".bad.2"), grown);
  EXPECT_EQ(ReadWholeFile(save).size(), 688u);
}

// The record as it was (a later version's, another tool's) is kept aside,
// by the same rule as a file of another size, before the repaired one is
// written in its place.
TEST(TilefuseRetroRunSaves, CorruptedRecordIsKeptAsideThenRepairedAndWrittenBackSound) {
  std::string record = PlayingRecord();
  record[12] = 42;           // state
  // The cells start at byte 48 and take 40 bytes each, and 48 + 16 * 40 gives the 688 bytes of the
  // record. The exponent is the first field of a cell.
  record[48 + 40] = 90;      // second cell's exponent
  // Four bytes of 0xFF make a float with all exponent bits set and a fraction that is not zero,
  // which is a NaN. Every ordered comparison with a NaN is false, so it is the hard case for a
  // range check.
  record[48 + 20] = '\xFF';  // first cell's slide progress: a NaN
  record[48 + 21] = '\xFF';
  record[48 + 22] = '\xFF';
  record[48 + 23] = '\xFF';
  for (const char* vfs : {"none", "3"}) {
    const std::string directory = MakeTempDirectory(std::string("vfs-") + vfs);
    WriteWholeFile(directory + "/Tilefuse.srm", record);
    // Takes the first aside name, so the original has to go to .bad.1.
    WriteWholeFile(directory + "/Tilefuse.srm.bad", "earlier");
    const RunResult run = RunWithSaves(directory, vfs);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // State, exponent and slide progress make three; the four NaN bytes are one field.
    EXPECT_THAT(run.err, HasSubstr("[WARN] [Tilefuse] Repaired 3 out-of-range fields of the save file")) << vfs;
    EXPECT_THAT(run.err, HasSubstr("[WARN] [Tilefuse] Kept the original save file as " + directory +
                                   "/Tilefuse.srm.bad.1"))
        << vfs;
    EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm.bad"), "earlier") << vfs;
    EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm.bad.1"), record) << vfs;
    const std::string written = ReadWholeFile(directory + "/Tilefuse.srm");
    ASSERT_EQ(written.size(), 688u);
    game_record stored;
    // Copied into a real game_record, because the string's bytes need not be aligned for one.
    std::memcpy(&stored, written.data(), sizeof(stored));
    EXPECT_TRUE(game_record_is_sound(&stored)) << vfs;
    // The best score was not damaged and must survive. This tells a repaired record from a fresh
    // game.
    EXPECT_EQ(stored.best_score, 9000) << vfs;
  }
}

// retro-run started in the background, its output into `log`; its process.
pid_t StartCore(const std::vector<std::string>& arguments, const std::string& log) {
  // These strings own the text that argv points into, so they must stay unchanged from the filling
  // of argv to execv.
  std::vector<std::string> words = {mivu::test_paths::BuildDir() + "/bin/retro-run",
                                    retrorun::LibraryPath("tilefuse-core.so")};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  // The arguments are built before the fork, so the child has only system calls left to make. The
  // caller gets the process id, or -1 if the fork failed, and must wait for the child itself.
  const pid_t child = fork();
  if (child == 0) {
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and buffered output that the
    // child inherited from the test program.
    _exit(127);
  }
  return child;
}

// Killed between the first frame, which repaired the record, and shut-down
// (SIGKILL: no shut-down at all), the core leaves the player's record in
// place and its copy aside; the next start keeps that copy rather than
// another one and writes the repaired record at its shut-down.
TEST(TilefuseRetroRunSaves, ACoreKilledBeforeShutdownLeavesThePlayersRecord) {
  std::string record = PlayingRecord();
  record[12] = 42;  // state
  for (const char* vfs : {"none", "3"}) {
    SCOPED_TRACE(std::string("file system ") + vfs);
    const std::string directory = MakeTempDirectory(std::string("saves-") + vfs);
    const std::string save = directory + "/Tilefuse.srm";
    WriteWholeFile(save, record);
    // So many frames that the run cannot end by itself before the kill. The log goes to a
    // directory of its own, because the names in the save directory are compared below.
    const pid_t core = StartCore({"--frames", "2000000000", "--save-dir", directory, "--vfs", vfs},
                                 MakeTempDirectory(std::string("log-") + vfs) + "/log");
    ASSERT_GT(core, 0);
    // Up to a minute for the first frame: only a hang takes that long.
    int status = 0;
    // Waits for the full 688 bytes and not just for the name, so a copy still being written does
    // not count. 6000 waits of 10 ms make the minute.
    for (int wait = 0; wait < 6000 && ReadWholeFile(save + ".bad").size() != 688; ++wait) {
      // With WNOHANG, waitpid gives 0 while the child is still running; another value means it
      // ended early or the call failed.
      ASSERT_EQ(waitpid(core, &status, WNOHANG), 0) << "the run ended before it was killed";
      usleep(10000);
    }
    kill(core, SIGKILL);
    // Collects the killed process, so that it is gone before the next run uses the same directory.
    ASSERT_EQ(waitpid(core, &status, 0), core);
    // Confirms that the signal ended the run and that it had not shut down by itself.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadWholeFile(save), record) << "the player's record is in place";
    EXPECT_EQ(ReadWholeFile(save + ".bad"), record);

    const RunResult next = RunWithSaves(directory, vfs);
    ASSERT_EQ(next.exit_status, 0) << next.err;
    // The newline ends the expected name: without it, .bad.1 would match as well.
    EXPECT_THAT(next.err, HasSubstr("[WARN] [Tilefuse] Kept the original save file as " + save + ".bad\n"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    // The directory is listed in no particular order.
    std::sort(names.begin(), names.end());
    // Two names prove that the second start made no second copy and that no interim file is left.
    EXPECT_EQ(names, (std::vector<std::string>{"Tilefuse.srm", "Tilefuse.srm.bad"}));
    const std::string written = ReadWholeFile(save);
    ASSERT_EQ(written.size(), 688u);
    game_record stored;
    std::memcpy(&stored, written.data(), sizeof(stored));
    EXPECT_TRUE(game_record_is_sound(&stored));
  }
}

// What the link at path holds; empty when it is no link.
std::string LinkText(const std::string& path) {
  // The overload with an error code does not throw; on failure it gives an empty path.
  std::error_code error;
  return std::filesystem::read_symlink(path, error).string();
}

// What stands at Tilefuse.srm or at its interim name before a run, and what
// the run leaves. A link keeps leading to the save it names, which is read
// and replaced; a link planted at the interim name is never written through
// (the core's own files remove it, the front end's never use that name); a
// FIFO (with no writer: the run must not wait for one), a device (the case's
// own, with the numbers of the machine's null device) or a link loop is
// refused with the reason and left as it is. No interim or aside file
// remains.
TEST(TilefuseRetroRunSaves, EachKindOfSaveFileIsReadAndReplacedOrRefused) {
  const std::string record = PlayingRecord();
  // One kind of file: plant sets it up before the run, first_frame_line and written say what the
  // log must show, and check looks at what is left. Both functions get the save directory and a
  // sibling directory for link targets. The defaults at the end let the plain kinds leave those
  // fields out.
  struct Case {
    std::string kind;
    std::function<void(const std::string& saves, const std::string& elsewhere)> plant;
    std::string first_frame_line;
    // Tested both ways: when false, the "Wrote save file" line must be absent.
    bool written;
    std::function<void(const std::string& saves, const std::string& elsewhere)> check;
    std::string reason = "";             // logged after the path
    bool needs_device = false;           // elsewhere/null is made first
    std::string left_with_vfs_files = "";  // a name the front end's files leave
  };
  const Case cases[] = {
      {"nothing", [](const std::string&, const std::string&) {}, "No game data found", true,
       [](const std::string& saves, const std::string&) {
         EXPECT_EQ(ReadWholeFile(saves + "/Tilefuse.srm").size(), 688u);
       }},
      {"a regular file",
       [&](const std::string& saves, const std::string&) { WriteWholeFile(saves + "/Tilefuse.srm", record); },
       "Loaded save file", true,
       [&](const std::string& saves, const std::string&) {
         EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(saves + "/Tilefuse.srm")));
         EXPECT_EQ(ReadWholeFile(saves + "/Tilefuse.srm"), record);
       }},
      {"a link to a save kept elsewhere",
       [&](const std::string& saves, const std::string& elsewhere) {
         WriteWholeFile(elsewhere + "/kept.srm", record);
         // A relative target is resolved from the directory of the link, so this works only while
         // saves and elsewhere are siblings.
         std::filesystem::create_symlink("../elsewhere/kept.srm", saves + "/Tilefuse.srm");
       },
       "Loaded save file", true,
       [&](const std::string& saves, const std::string& elsewhere) {
         // The link must still be a link with the same text, and the record must be found at its
         // target. Replacing the link with a regular file would fail here.
         EXPECT_EQ(LinkText(saves + "/Tilefuse.srm"), "../elsewhere/kept.srm");
         EXPECT_EQ(ReadWholeFile(elsewhere + "/kept.srm"), record);
       }},
      {"a dangling link",
       [](const std::string& saves, const std::string& elsewhere) {
         // The target does not exist yet. That counts as no save, and shut-down then creates the
         // target through the link.
         std::filesystem::create_symlink(elsewhere + "/later.srm", saves + "/Tilefuse.srm");
       },
       "No game data found", true,
       [](const std::string& saves, const std::string& elsewhere) {
         EXPECT_EQ(LinkText(saves + "/Tilefuse.srm"), elsewhere + "/later.srm");
         EXPECT_EQ(ReadWholeFile(elsewhere + "/later.srm").size(), 688u);
       }},
      {"a link planted at the temporary name",
       [](const std::string& saves, const std::string& elsewhere) {
         // Known contents in the target of the planted link: a write through it would change them.
         WriteWholeFile(elsewhere + "/victim", "victim");
         std::filesystem::create_symlink(elsewhere + "/victim", saves + "/Tilefuse.srm.tmp");
       },
       "No game data found", true,
       [](const std::string& saves, const std::string& elsewhere) {
         EXPECT_EQ(ReadWholeFile(elsewhere + "/victim"), "victim");
         // symlink_status does not follow links, so a link to a regular file would not pass.
         EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(saves + "/Tilefuse.srm")));
         EXPECT_EQ(ReadWholeFile(saves + "/Tilefuse.srm").size(), 688u);
       },
       "", false, "Tilefuse.srm.tmp"},
      {"a FIFO",
       [](const std::string& saves, const std::string&) {
         // A fatal assertion leaves only this lambda, and the run would still follow.
         ASSERT_EQ(mkfifo((saves + "/Tilefuse.srm").c_str(), 0600), 0);
       },
       "Failed to open save file", false,
       [](const std::string& saves, const std::string&) {
         EXPECT_TRUE(std::filesystem::is_fifo(saves + "/Tilefuse.srm"));
       },
       ": is a FIFO"},
      {"a link loop",
       [](const std::string& saves, const std::string&) {
         // The link names itself, so following it never reaches a file.
         std::filesystem::create_symlink("Tilefuse.srm", saves + "/Tilefuse.srm");
       },
       "Failed to follow the links of the save file", false,
       [](const std::string& saves, const std::string&) {
         EXPECT_EQ(LinkText(saves + "/Tilefuse.srm"), "Tilefuse.srm");
       },
       ": Too many levels of symbolic links"},
      {"a link to a device",
       [](const std::string& saves, const std::string& elsewhere) {
         std::filesystem::create_symlink(elsewhere + "/null", saves + "/Tilefuse.srm");
       },
       "Failed to open save file", false,
       [](const std::string& saves, const std::string& elsewhere) {
         EXPECT_EQ(LinkText(saves + "/Tilefuse.srm"), elsewhere + "/null");
         // The device must still be a device and not have been replaced by a regular save file.
         EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(elsewhere + "/null")));
       },
       ": is a device", true},
  };
  // Remembers a kind that could not be set up, so that the remaining kinds are still run.
  std::string skipped;
  for (const Case& c : cases) {
    for (const char* vfs : {"none", "3"}) {
      SCOPED_TRACE(c.kind + ", file system " + vfs);
      const std::string base = MakeTempDirectory(std::string("kinds-") + vfs);
      const std::string saves = base + "/saves";
      const std::string elsewhere = base + "/elsewhere";
      std::filesystem::create_directories(saves);
      std::filesystem::create_directories(elsewhere);
      if (c.needs_device) {
        // Returns the reason for a failure, or an empty string once the device exists.
        const std::string reason = mivu::test_files::MakeCharacterDevice(elsewhere + "/null", 1, 3);
        if (!reason.empty()) {
          skipped = c.kind + ": " + reason;
          continue;
        }
      }
      c.plant(saves, elsewhere);
      const RunResult run = RunWithSaves(saves, vfs);
      ASSERT_EQ(run.exit_status, 0) << run.err;
      // The path in the log is the one in the save directory, even for a link. The closing newline
      // means that a kind without a reason must have nothing after the path.
      EXPECT_THAT(run.err, HasSubstr("[Tilefuse] " + c.first_frame_line + ": " + saves + "/Tilefuse.srm" + c.reason +
                                     "\n"));
      EXPECT_EQ(run.err.find("[INFO] [Tilefuse] Wrote save file: " + saves + "/Tilefuse.srm") != std::string::npos,
                c.written)
          << run.err;
      c.check(saves, elsewhere);
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(saves)) names.push_back(entry.path().filename());
      std::sort(names.begin(), names.end());
      std::vector<std::string> expected = {"Tilefuse.srm"};
      // Only the planted link at the interim name may remain, and only with the front end's files.
      // It sorts after Tilefuse.srm, so the expected list stays in order.
      if (std::string(vfs) != "none" && !c.left_with_vfs_files.empty()) expected.push_back(c.left_with_vfs_files);
      EXPECT_EQ(names, expected);
    }
  }
  // Comes after the loop, so a machine that cannot make devices still tests the other kinds.
  if (!skipped.empty()) GTEST_SKIP() << "the other kinds passed; skipped " << skipped;
}

TEST(TilefuseRetroRunSaves, AFileThatCannotBeReadIsNotReplaced) {
  const std::string directory = MakeTempDirectory("saves");
  // A folder stands at the save name, and the folder inside it keeps it from being empty, so it
  // cannot simply be removed or renamed over.
  std::filesystem::create_directories(directory + "/Tilefuse.srm/inside");
  const RunResult run = RunWithSaves(directory, "none");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err,
              HasSubstr("[ERROR] [Tilefuse] Failed to open save file: " + directory + "/Tilefuse.srm: is a folder\n"));
  EXPECT_THAT(run.err, Not(HasSubstr("Wrote save file")));
  // No failed write either: after a failed read, shut-down must not even try.
  EXPECT_THAT(run.err, Not(HasSubstr("Failed to write save file")));
  EXPECT_TRUE(std::filesystem::is_directory(directory + "/Tilefuse.srm/inside"));
}

TEST(TilefuseRetroRunSaves, WithoutASaveDirectoryNothingIsReadOrWritten) {
  // No --save-dir is given. Both ends of the run must warn, and the exit status must still be 0.
  const RunResult run = RunCore({"--frames", "3"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("[WARN] [Tilefuse] Unable to load game data - save directory not set."));
  EXPECT_THAT(run.err, HasSubstr("[WARN] [Tilefuse] Unable to save game data - save directory not set."));
}

TEST(TilefuseRetroRunSaves, LogAndFileSystemSurviveASecondSetEnvironment) {
  const std::string directory = MakeTempDirectory("saves");
  const RunResult run = RunWithSaves(directory, "2", {"--reenv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // This line comes from the first frame and the next from shut-down, so logging must work at both
  // ends; the size check then shows that the file was really written.
  EXPECT_THAT(run.err, HasSubstr("[INFO] [Tilefuse] No game data found"));
  EXPECT_THAT(run.err, HasSubstr("[INFO] [Tilefuse] Wrote save file"));
  EXPECT_EQ(ReadWholeFile(directory + "/Tilefuse.srm").size(), 688u);
}

TEST(TilefuseRetroRunSaves, SaveStateRoundTrip) {
  const std::string directory = MakeTempDirectory("states");
  // START begins the game, then LEFT and UP are pressed, each released a frame later so that it is
  // one press. The last release is at frame 11 of 20, which leaves time for movement to end.
  WriteWholeFile(directory + "/pads.txt", "2 0 START\n3 0 -\n6 0 LEFT\n7 0 -\n10 0 UP\n11 0 -\n");
  const std::string first = directory + "/first.state";
  const std::string second = directory + "/second.state";
  RunResult run = RunCore({"--frames", "20", "--input", directory + "/pads.txt", "--save-state", first});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // One frame runs between loading and saving, so the two files can match only if that frame
  // changes nothing in the state.
  run = RunCore({"--frames", "1", "--load-state", first, "--save-state", second});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::string state = ReadWholeFile(first);
  // 692 bytes, four more than the record in the save file.
  ASSERT_EQ(state.size(), 692u);
  EXPECT_EQ(state[12], STATE_PLAYING);
  EXPECT_EQ(ReadWholeFile(second), state);
}

TEST(TilefuseRetroRunSaves, RefusedPixelFormatStopsTheLoad) {
  const RunResult run = RunCore({"--frames", "3", "--refuse", "pixel-format"});
  // The failed load must reach the caller as exit status 1, not only as a line in the log.
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_THAT(run.err, HasSubstr("[INFO] XRGB8888 is not supported."));
}

}  // namespace
}  // namespace tilefuse_test
