// The save file in-process, over a front end's file system that fails on
// request: what is loaded, what is written, and what is never overwritten.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "save_file_fixture.h"

namespace tilefuse_test {
namespace {

TEST_F(TilefuseSaveFileTest, AFileThatCannotBeOpenedIsNeverOverwritten) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  WriteWholeFile(path_, old);
  FakeVfsState().fail_read_open = true;
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Press({1 << 3, 0});
    EXPECT_TRUE(front_end.Logged("Failed to open save file: " + path_));
    front_end.Unload();
    EXPECT_FALSE(front_end.Logged("Wrote save file"));
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
}

TEST_F(TilefuseSaveFileTest, AShortReadChangesNothingAndKeepsTheFile) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  WriteWholeFile(path_, old);
  FakeVfsState().short_read = true;
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Failed to read save file: " + path_));
    EXPECT_FALSE(front_end.Logged("Loaded save file"));
    EXPECT_EQ(game_get_state(), STATE_TITLE);
    EXPECT_EQ(game_get_best_score(), 0);
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
}

TEST_F(TilefuseSaveFileTest, AFileOfAnotherSizeThatCannotBeMovedAsideIsNeverOverwritten) {
  const std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000) + "x";
  WriteWholeFile(path_, old);
  FakeVfsState().fail_rename = true;
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Failed to load save file: incorrect size."));
    EXPECT_TRUE(front_end.Logged("Failed to keep the refused save file as " + path_ + ".bad"));
    EXPECT_EQ(game_get_state(), STATE_TITLE);
    front_end.Unload();
    EXPECT_FALSE(front_end.Logged("Wrote save file"));
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
}

TEST_F(TilefuseSaveFileTest, APathCutByItsBufferIsRefused) {
  settings_.save_directory = "/" + std::string(1100, 'd');
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    front_end.Unload();
    EXPECT_TRUE(front_end.Logged("Save path too long"));
    EXPECT_FALSE(front_end.Logged("No game data found"));
  }
  EXPECT_EQ(FakeVfsState().opens, 0);
}

TEST_F(TilefuseSaveFileTest, ALoadedGameResumesInItsState) {
  WriteWholeFile(path_, RecordBytes(kSavedBoard, STATE_PLAYING, 9000));
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Loaded save file: " + path_));
    EXPECT_EQ(GetBoard(), kSavedBoard);
    EXPECT_EQ(game_get_state(), STATE_PLAYING);
    EXPECT_EQ(game_get_best_score(), 9000);
    EXPECT_EQ(front_end.Pixel(17, 105), 0xFFEEE4DAu) << "the board shows at once";
  }
  WriteWholeFile(path_, RecordBytes({11}, STATE_WON, 9000));
  FakeFrontEnd front_end(settings_);
  ASSERT_TRUE(front_end.Load());
  front_end.Run();
  EXPECT_EQ(game_get_state(), STATE_WON);
  EXPECT_EQ(front_end.Pixel(139 + 2, 128), 0xFFB9AC9Fu) << "\"You Win\"";
}

// The record as it was is the player's only copy: when it cannot be kept
// aside before the repaired one would replace it, it is not replaced.
TEST_F(TilefuseSaveFileTest, ARepairedRecordThatCannotBeKeptAsideIsNeverOverwritten) {
  std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  old[12] = 9;  // state
  WriteWholeFile(path_, old);
  FakeVfsState().fail_rename = true;
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Repaired 1 out-of-range fields of the save file: " + path_));
    EXPECT_TRUE(front_end.Logged("Failed to keep the original save file as " + path_ + ".bad"));
    EXPECT_EQ(game_get_best_score(), 9000) << "the repaired record is played";
    front_end.Unload();
    EXPECT_FALSE(front_end.Logged("Wrote save file"));
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
}

TEST_F(TilefuseSaveFileTest, ACorruptedRecordIsRepairedOnLoad) {
  std::string bytes = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  bytes[12] = 9;      // state
  bytes[48] = 60;     // first cell's exponent
  bytes[48 + 4] = 3;  // first cell's column
  WriteWholeFile(path_, bytes);
  FakeFrontEnd front_end(settings_);
  ASSERT_TRUE(front_end.Load());
  front_end.Run();
  EXPECT_TRUE(front_end.Logged("Repaired 3 out-of-range fields of the save file: " + path_));
  EXPECT_TRUE(front_end.Logged("Loaded save file"));
  EXPECT_TRUE(front_end.Logged("Kept the original save file as " + path_ + ".bad"));
  EXPECT_EQ(ReadWholeFile(directory_ + "/Tilefuse.srm.bad"), bytes);
  EXPECT_EQ(game_get_state(), STATE_TITLE);
  EXPECT_EQ(game_get_grid()[0].exponent, 0);
  EXPECT_EQ(game_get_grid()[0].column, 0);
  EXPECT_EQ(game_get_best_score(), 9000);
}

// The player's record stays in Tilefuse.srm, beside a copy kept aside,
// until the repaired record replaces it: a core killed before shut-down or
// a write that fails at shut-down (a full disk) leaves the player's record.
TEST_F(TilefuseSaveFileTest, ARepairedRecordStaysInPlaceUntilTheRepairedOneReplacesIt) {
  std::string old = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  old[12] = 9;  // state
  for (const bool front_end_files : {false, true}) {
    SCOPED_TRACE(front_end_files ? "the front end's files" : "the core's own files");
    ResetFakeVfs();
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    WriteWholeFile(path_, old);
    settings_.vfs = front_end_files ? FakeVfs() : nullptr;
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Kept the original save file as " + path_ + ".bad"));
    EXPECT_EQ(ReadWholeFile(path_), old) << "the player's record is in place";
    EXPECT_EQ(ReadWholeFile(path_ + ".bad"), old);
    FakeVfsState().short_write = front_end_files;
    front_end.Unload();
    if (front_end_files) {
      EXPECT_TRUE(front_end.Logged("Failed to write save file: " + path_));
      EXPECT_EQ(ReadWholeFile(path_), old);
    } else {
      EXPECT_TRUE(front_end.Logged("Wrote save file: " + path_));
      EXPECT_NE(ReadWholeFile(path_), old);
      EXPECT_EQ(ReadWholeFile(path_).size(), 688u);
    }
    EXPECT_EQ(Names(directory_), (std::vector<std::string>{"Tilefuse.srm", "Tilefuse.srm.bad"}));
  }
}

// A process that plants a link at Tilefuse.srm.tmp whenever the front end's
// file system removes or creates a file never gets the record written
// through it: the core's own files create the interim file new (here the
// planted link keeps coming back, so no save is written at all), and the
// front end's files name it so that nobody knows the name.
TEST_F(TilefuseSaveFileTest, ALinkPlantedAtTheInterimNameIsNeverWrittenThrough) {
  const std::string victim = directory_ + "/victim";
  const std::string record = RecordBytes(kSavedBoard, STATE_PLAYING, 9000);
  for (retro_vfs_interface* vfs : {FakeVfs(), FakeVfsWithoutFiles()}) {
    const bool front_end_opens = vfs == FakeVfs();
    SCOPED_TRACE(front_end_opens ? "the front end's files" : "the core's own files");
    ResetFakeVfs();
    WriteWholeFile(victim, "victim");
    WriteWholeFile(path_, record);
    std::filesystem::remove(path_ + ".tmp");
    std::filesystem::create_symlink(victim, path_ + ".tmp");
    FakeVfsState().plant_at = path_ + ".tmp";
    FakeVfsState().plant_target = victim;
    settings_.vfs = vfs;
    {
      FakeFrontEnd front_end(settings_);
      ASSERT_TRUE(front_end.Load());
      front_end.Press({0, 1 << 3, 0});  // start a new game, so that the record changes
      front_end.Unload();
      EXPECT_EQ(front_end.Logged("Wrote save file: " + path_), front_end_opens);
      EXPECT_EQ(front_end.Logged("Failed to write save file: " + path_ + ": cannot create the interim file " + path_ +
                                 ".tmp: a link stands there"),
                !front_end_opens);
    }
    EXPECT_EQ(ReadWholeFile(victim), "victim");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path_)));
    EXPECT_EQ(ReadWholeFile(path_) == record, !front_end_opens);
    EXPECT_EQ(ReadWholeFile(path_).size(), 688u);
  }
}

// The record written at shut-down keeps the permission bits of the file it
// replaces, through the core's own files.
TEST_F(TilefuseSaveFileTest, ARewrittenSaveKeepsItsPermissionBits) {
  WriteWholeFile(path_, RecordBytes(kSavedBoard, STATE_PLAYING, 9000));
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  settings_.vfs = FakeVfsWithoutFiles();
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Press({0, 1 << 3, 0});  // start a new game, so that the record changes
    front_end.Unload();
    ASSERT_TRUE(front_end.Logged("Wrote save file: " + path_));
  }
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// Root reads and writes past every permission bit: these cases run as an
// ordinary user, with the core's own files and with the front end's.
TEST_F(TilefuseSaveFileTest, APermissionDenialIsTheReasonTheFileCannotBeOpened) {
  const std::string folder = mivu::test_files::MakeTempFolder("tilefuse-permissions");
  ASSERT_FALSE(folder.empty());
  mivu::test_files::LetEveryoneThrough(folder);
  const std::string unreadable = folder + "/unreadable";
  const std::string locked = folder + "/locked";
  std::filesystem::create_directories(unreadable);
  std::filesystem::create_directories(locked);
  WriteWholeFile(unreadable + "/Tilefuse.srm", RecordBytes(kSavedBoard, STATE_PLAYING, 9000));
  chmod((unreadable + "/Tilefuse.srm").c_str(), 0);
  chmod(unreadable.c_str(), 0777);
  chmod(locked.c_str(), 0555);
  for (retro_vfs_interface* vfs : {static_cast<retro_vfs_interface*>(nullptr), FakeVfs()}) {
    SCOPED_TRACE(vfs != nullptr ? "the front end's files" : "the core's own files");
    settings_.vfs = vfs;
    const mivu::test_files::UnprivilegedRun run = mivu::test_files::RunWithoutRoot([&] {
      std::string lines;
      for (const std::string& saves : {unreadable, locked}) {
        FrontEndSettings settings = settings_;
        settings.save_directory = saves;
        FakeFrontEnd front_end(settings);
        front_end.Load();
        front_end.Run();
        front_end.Unload();
        for (const LogLine& line : front_end.log()) {
          if (line.text.find("Failed") != std::string::npos) lines += line.text;
        }
      }
      return std::regex_replace(lines, std::regex("tmp-[0-9a-f]{32}"), "tmp-DIGITS");
    });
    if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
    const std::string interim = locked + (vfs != nullptr ? "/Tilefuse.srm.tmp-DIGITS" : "/Tilefuse.srm.tmp");
    EXPECT_EQ(run.result, "[Tilefuse] Failed to open save file: " + unreadable + "/Tilefuse.srm: Permission denied\n"
                          "[Tilefuse] Failed to write save file: " + locked + "/Tilefuse.srm: cannot create the "
                          "interim file " + interim + ": Permission denied\n");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tilefuse_test
