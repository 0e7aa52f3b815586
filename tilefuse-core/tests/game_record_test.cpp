// The game record as outside input: soundness, repairs and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "board_helpers.h"
#include "game_record_check.h"
#include "game_rules.h"

namespace tilefuse_test {
namespace {

// Builds the record through SetBoard and returns a copy, so tests can damage it without touching
// the live one. The board includes 17, the largest exponent allowed.
game_record SoundRecord() {
  SetBoard({1, 2, 3, 0, 0, 11, 0, 0, 0, 0, 17, 0, 0, 0, 0, 1});
  game_record record = *game_data();
  record.score = 1200;
  record.best_score = 5000;
  return record;
}

struct Corruption {
  const char* name;
  std::function<void(game_record&)> apply;
  bool unsound;  // game_record_is_sound refuses it (animation values are settled on load instead)
};

// The two checks differ in strictness: game_record_is_sound refuses only the cases marked unsound,
// while game_record_repair has something to fix in all of them.
TEST(TilefuseRecord, CorruptedFieldsAreRefusedOrRepaired) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Cells are row-major in four columns, so cell 5 belongs at column 1, row 1. A merge source is
  // stored as index + 1, which is why 5 in cell 4 means the cell itself.
  const Corruption cases[] = {
      {"negative score", [](game_record& r) { r.score = -5; }, true},
      {"negative best", [](game_record& r) { r.best_score = -1; }, true},
      {"won flag 7", [](game_record& r) { r.won = 7; }, true},
      {"state 5", [](game_record& r) { r.state = 5; }, true},
      {"state -1", [](game_record& r) { r.state = -1; }, true},
      {"pending move 9", [](game_record& r) { r.pending_move = 9; }, true},
      {"exponent 18", [](game_record& r) { r.cells[3].exponent = 18; }, true},
      {"exponent -2", [](game_record& r) { r.cells[0].exponent = -2; }, true},
      {"column moved", [](game_record& r) { r.cells[5].column = 3; }, true},
      {"row far away", [](game_record& r) { r.cells[5].row = 100000; }, true},
      {"previous column outside", [](game_record& r) { r.cells[1].previous_column = -40; }, false},
      {"slide progress NaN", [nan](game_record& r) { r.cells[2].slide_progress = nan; }, false},
      {"pop-in progress negative", [](game_record& r) { r.cells[2].pop_progress = -3.0f; }, false},
      {"pop-in progress infinite",
       [](game_record& r) { r.cells[2].pop_progress = std::numeric_limits<float>::infinity(); }, false},
      {"merge source past the board", [](game_record& r) { r.cells[4].merge_source = 0xDEADBEEFCAFEull; }, false},
      {"merge source itself", [](game_record& r) { r.cells[4].merge_source = 5; }, false},
  };
  for (const Corruption& c : cases) {
    game_record record = SoundRecord();
    // The undamaged record must pass and need no repair, or the results below would say nothing
    // about the corruption.
    ASSERT_TRUE(game_record_is_sound(&record));
    ASSERT_EQ(game_record_repair(&record), 0);
    c.apply(record);
    EXPECT_EQ(game_record_is_sound(&record), !c.unsound) << c.name;
    EXPECT_GT(game_record_repair(&record), 0) << c.name;
    EXPECT_TRUE(game_record_is_sound(&record)) << c.name;
    // Repair has to settle in one pass; a fix that upset another field would show up here.
    EXPECT_EQ(game_record_repair(&record), 0) << c.name << ": a repaired record needs no second repair";
  }
}

TEST(TilefuseRecord, RepairKeepsWhatIsSound) {
  game_record record = SoundRecord();
  record.state = 99;
  record.cells[3].exponent = 40;
  game_record_repair(&record);
  // Damage is handled field by field: a bad state falls back to the title and a bad exponent
  // empties its cell, while scores and other tiles stay.
  EXPECT_EQ(record.state, STATE_TITLE);
  EXPECT_EQ(record.cells[3].exponent, 0);
  EXPECT_EQ(record.cells[5].exponent, 11);
  EXPECT_EQ(record.best_score, 5000);
  EXPECT_EQ(record.score, 1200);
}

TEST(TilefuseRecord, SnapshotIsSettledWithoutMergeSourcesAndLeavesTheLiveRecord) {
  SetBoard({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The right-hand 2 travels from cell 3 and merges into cell 0, which leaves a live merge source
  // and an unfinished slide for the snapshot to settle.
  Tap(kLeft);
  ASSERT_NE(game_data()->cells[0].merge_source, kNoMergeSource);
  game_record snapshot;
  game_data_snapshot(&snapshot);
  for (const game_cell& cell : snapshot.cells) {
    EXPECT_EQ(cell.merge_source, kNoMergeSource);
    EXPECT_EQ(cell.slide_progress, 1.0f);
    EXPECT_EQ(cell.pop_progress, 1.0f);
  }
  EXPECT_NE(game_data()->cells[0].merge_source, kNoMergeSource);
  EXPECT_EQ(game_data()->cells[0].slide_progress, 0.0f);
  // The 48 bytes before the cells hold no animation values, so they must match the live record
  // exactly.
  EXPECT_EQ(std::memcmp(&snapshot, game_data(), offsetof(game_record, cells)), 0);
}

TEST(TilefuseRecord, StoredLayoutIsLittleEndianAtTheFixedOffsets) {
  SetBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, STATE_PAUSED);
  // Four different bytes make the order visible: the lowest, 0x04, has to come first and 0x01
  // last.
  game_data()->score = 0x01020304;
  unsigned char bytes[kGameRecordSize];
  game_data_snapshot(bytes);
  EXPECT_EQ(bytes[0], 0x04);
  EXPECT_EQ(bytes[3], 0x01);
  EXPECT_EQ(bytes[12], STATE_PAUSED);
  // The header takes 48 bytes and a cell 40, so cell 15 starts at 648 and ends at 688, the end of
  // the record.
  const size_t last_cell = 48 + 15 * 40;
  EXPECT_EQ(bytes[last_cell], 5);
  EXPECT_EQ(bytes[last_cell + 4], 3) << "column";
  EXPECT_EQ(bytes[last_cell + 8], 3) << "row";
  // 1.0f is 0x3F800000, written here lowest byte first.
  const unsigned char one[4] = {0x00, 0x00, 0x80, 0x3F};
  EXPECT_EQ(std::memcmp(bytes + last_cell + 20, one, 4), 0) << "slide progress 1.0f";
}

}  // namespace
}  // namespace tilefuse_test
