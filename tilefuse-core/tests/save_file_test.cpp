// The save file in-process, over a front end's file system that fails on
// request: what is loaded, what is written, and what is never overwritten.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "board_helpers.h"
#include "fake_front_end.h"
#include "fake_vfs.h"
#include "game_rules.h"
#include "temp_directory.h"

namespace tilefuse_test {
namespace {

std::string RecordBytes(const Board& board, int32_t state, int32_t best) {
  SetBoard(board, state);
  game_data()->best_score = best;
  std::string bytes(688, '\0');
  game_data_snapshot(bytes.data());
  return bytes;
}

class TilefuseSaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFakeVfs();
    directory_ = MakeTempDirectory("saves");
    path_ = directory_ + "/Tilefuse.srm";
    settings_.save_directory = directory_;
    settings_.vfs = FakeVfs();
    settings_.options["Tilefuse_theme"] = "Light";
  }

  std::string directory_;
  std::string path_;
  FrontEndSettings settings_;
};

const Board kBoard = {1, 2, 3, 0, 0, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1};

TEST_F(TilefuseSaveFileTest, AFileThatCannotBeOpenedIsNeverOverwritten) {
  const std::string old = RecordBytes(kBoard, STATE_PLAYING, 9000);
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
  const std::string old = RecordBytes(kBoard, STATE_PLAYING, 9000);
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

TEST_F(TilefuseSaveFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const std::string old = RecordBytes(kBoard, STATE_PLAYING, 9000);
  WriteWholeFile(path_, old);
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    ASSERT_TRUE(front_end.Logged("Loaded save file"));
    FakeVfsState().short_write = true;
    front_end.Unload();
    EXPECT_TRUE(front_end.Logged("Failed to write save file: " + path_));
    EXPECT_FALSE(front_end.Logged("Wrote save file"));
  }
  EXPECT_EQ(ReadWholeFile(path_), old);
  EXPECT_FALSE(FileExists(path_ + ".tmp"));
}

TEST_F(TilefuseSaveFileTest, AFileOfAnotherSizeThatCannotBeMovedAsideIsNeverOverwritten) {
  const std::string old = RecordBytes(kBoard, STATE_PLAYING, 9000) + "x";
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
  WriteWholeFile(path_, RecordBytes(kBoard, STATE_PLAYING, 9000));
  {
    FakeFrontEnd front_end(settings_);
    ASSERT_TRUE(front_end.Load());
    front_end.Run();
    EXPECT_TRUE(front_end.Logged("Loaded save file: " + path_));
    EXPECT_EQ(GetBoard(), kBoard);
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
  std::string old = RecordBytes(kBoard, STATE_PLAYING, 9000);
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

// A signal that comes while the record is written takes effect once the
// temporary file is renamed: the save file is whole and nothing is left
// beside it.
TEST_F(TilefuseSaveFileTest, SigintOrSigtermWhileWritingLeavesNoTemporaryFile) {
  WriteWholeFile(path_, RecordBytes(kBoard, STATE_PLAYING, 9000));
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(
        {
          ::signal(signal_number, SIG_DFL);
          FakeFrontEnd front_end(settings_);
          front_end.Load();
          front_end.Run();
          FakeVfsState().signal_on_write = signal_number;
          front_end.Unload();
          std::_Exit(0);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(ReadWholeFile(path_).size(), 688u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), {}), 1) << "Tilefuse.srm alone";
  }
}

TEST_F(TilefuseSaveFileTest, ACorruptedRecordIsRepairedOnLoad) {
  std::string bytes = RecordBytes(kBoard, STATE_PLAYING, 9000);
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

}  // namespace
}  // namespace tilefuse_test
