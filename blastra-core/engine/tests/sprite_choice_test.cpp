/*
 * Checks which sprite frame a slot shows and that the tables behind the choice point at drawn
 * pictures. spriteChoice turns direction, frame number, state, jump and disease into an offset
 * within a sheet, stored in playerSprite. spriteRecordStep then adds the sheet base, which is why
 * the rider test runs both in that order. Slots 0 and 1 are players and slot 2 is a monster, as
 * the round fixture sets them up.
 */
#include "round_fixture.h"
#include "sprite_choice.h"
#include "sprite_layout.h"
#include "sprite_records.h"

namespace blastra::testing {
namespace {

using namespace layout;
namespace sprites = sprite_layout;

class SpriteChoiceTest : public RoundTest {
 protected:
  // Overwrites the direction and frame number but leaves state, bonuses and disease as they were,
  // so those carry over from one call to the next.
  uint16_t choose(uint32_t slot, uint32_t direction, uint32_t frame) {
    set(inputDir, slot, direction);
    set(frameNumber, frame);
    spriteChoice(slot);
    return get(playerSprite, slot);
  }
  static uint16_t player_cell(uint32_t slot, uint32_t cell) {
    return static_cast<uint16_t>(sprites::playerCellOffset(slot, cell));
  }
  // Uses arena 1's sheet even in the tests for arenas 3 and 7. They change arenaNumber after the
  // round is set up, so the slot keeps its arena 1 sprites.
  static uint16_t monster_cell(uint32_t direction_index, uint32_t phase) {
    return static_cast<uint16_t>(sprites::monsterCellOffset(1, sprites::monsterWalkCell(direction_index, phase)));
  }
};

// This bit sits on top of the direction, so kStanding | 8 still faces right.
constexpr uint32_t kStanding = 0x80;

// A player has three cells a direction, starting at 0 down, 3 right, 6 left and 9 up. The four
// walking phases show first, second, first and third cell. A phase lasts 16 frames, or 8 with
// rollers. Dying states rise in twos from 0, so state 14 shows cell 96 + 14 / 2 = 103, and 16 is
// dead.
TEST_F(SpriteChoiceTest, FramesFollowDirectionPhaseAndState) {
  // Slots 0 and 1 are players (looks 0 of the even and odd sheets); slot 2
  // is one of arena 1's monsters (walk shift 3).
  const struct {
    const char* name;
    uint32_t slot, direction, frame, rollers, state;
    uint16_t sprite;
  } cases[] = {
      {"standing down", 0, kStanding | 0, 16, 0, 1, player_cell(0, 0)},
      {"standing right", 0, kStanding | 8, 16, 0, 1, player_cell(0, 3)},
      {"standing up", 0, kStanding | 24, 16, 0, 1, player_cell(0, 9)},
      {"walking right, phase 0", 0, 8, 0, 0, 1, player_cell(0, 3)},
      {"walking right, phase 1", 0, 8, 16, 0, 1, player_cell(0, 4)},
      {"walking right, phase 2", 0, 8, 32, 0, 1, player_cell(0, 3)},
      {"walking right, phase 3", 0, 8, 48, 0, 1, player_cell(0, 5)},
      {"rollers: phase 1 after 8 frames", 0, 8, 8, 1, 1, player_cell(0, 4)},
      {"no rollers: still phase 0 after 8", 0, 8, 8, 0, 1, player_cell(0, 3)},
      {"odd sheet, walking left", 1, 16, 16, 0, 1, player_cell(1, 7)},
      {"first dying frame", 0, 8, 0, 0, 0, player_cell(0, 96)},
      {"last dying frame", 1, 8, 0, 0, 14, player_cell(1, 103)},
      {"dead", 0, 8, 0, 0, 16, sprites::kNoSprite},
      {"monster walking down, phase 1", 2, 0, 8, 0, 1, monster_cell(0, 1)},
      {"monster walking left, phase 3", 2, 16, 24, 0, 1, monster_cell(2, 3)},
      {"monster standing", 2, kStanding | 16, 24, 0, 1, monster_cell(2, 0)},
      {"monster dying", 2, 0, 0, 0, 4, static_cast<uint16_t>(sprites::monsterCellOffset(1, 26))},
  };
  for (const auto& c : cases) {
    set(rollersBonus, c.slot, c.rollers);
    set(playerState, c.slot, c.state);
    EXPECT_EQ(choose(c.slot, c.direction, c.frame), c.sprite) << c.name;
  }
}

TEST_F(SpriteChoiceTest, ArenaThreeMonstersWalkOnTheSpotAndArenaSevenAliensBlink) {
  set(arenaNumber, 3);
  EXPECT_EQ(choose(2, kStanding | 8, 8), monster_cell(1, 1)) << "keeps its walk cycle";
  set(arenaNumber, 7);
  const struct {
    uint32_t frame;
    int lowered;
  } blinks[] = {{0, 0}, {8, 34}, {16, 0}, {24, 17}, {32, 0}};
  // The blink follows the walking phase of 8 frames: phase 1 lowers the offset by 34, phase 3 by
  // 17, phases 0 and 2 leave it. Frame 32 is phase 0 again.
  for (const auto& blink : blinks) {
    EXPECT_EQ(choose(2, kStanding | 8, blink.frame), monster_cell(1, 0) - blink.lowered) << blink.frame;
  }
  EXPECT_EQ(choose(2, 8, 8), monster_cell(1, 1)) << "a walking alien does not blink";
  EXPECT_EQ(choose(0, kStanding | 8, 8), player_cell(0, 3)) << "nor does a player";
}

TEST_F(SpriteChoiceTest, ASickPlayerBlinksIntoItsSickLook) {
  // The blink table starts with 16 ones (normal look), then 17 zeros.
  setDisease(0, 4, 5);
  // The time left picks the entry in the blink table: 5 falls among the ones, 20 among the zeros.
  // The sick frames lie 12 cells after the normal ones.
  EXPECT_EQ(choose(0, 8, 16), player_cell(0, 4));
  setDisease(0, 4, 20);
  EXPECT_EQ(choose(0, 8, 16), player_cell(0, 12 + 4)) << "the sick copy of the same frame";
  setDisease(0, 0, 20);
  EXPECT_EQ(choose(0, 8, 16), player_cell(0, 4)) << "healthy";
  setDisease(2, 4, 20);
  EXPECT_EQ(choose(2, 0, 8), monster_cell(0, 1)) << "monsters have no sick look";
}

TEST_F(SpriteChoiceTest, ARiderShowsItsJumpPhaseFromItsRiderSheet) {
  set(jumpBonus, 0, 1);
  // The counter tells the parts of a jump apart: in state 2, 60 is still the crouch, 55 the
  // take-off and 40 the flight. Taking off and landing share cell 21.
  const struct {
    const char* name;
    uint32_t state, counter, cell;
  } cases[] = {
      {"riding", 0, 0, 3},     {"crouched before the jump", 2, 60, 13}, {"taking off", 2, 55, 21},
      {"in the air", 2, 40, 17}, {"landing", 1, 10, 21},                {"thrown off", 3, 20, 25},
  };
  for (const auto& c : cases) {
    set(jumpState, 0, c.state);
    set(jumpCounter, 0, c.counter);
    EXPECT_EQ(choose(0, kStanding | 8, 0), sprites::riderCellOffset(c.cell)) << c.name;
  }
  // The record draws it from the slot's rider sheet, or its sick copy while
  // the disease blinks.
  set(jumpState, 0, 2);
  set(jumpCounter, 0, 40);
  set(playerY, 0, 100);
  const struct {
    uint16_t time;
    uint32_t sheet;
  } looks[] = {{5, sprites::riderSheet(0)}, {20, sprites::riderSheet(0) + sprites::kSickRiderOffset}};
  for (const auto& look : looks) {
    setDisease(0, 4, look.time);
    choose(0, kStanding | 8, 0);
    // The chosen cell is the same in both cases and the record step picks the sheet. At height 100
    // no rows are cut off at the top, so the offset is just sheet plus cell.
    spriteRecordStep();
    EXPECT_EQ(peek<uint32_t>(playerSprites.offset), look.sheet + sprites::riderCellOffset(17)) << look.time;
  }
}

// Every entry of every table shows a drawn frame of its sheet; the dead
// entry draws nothing.
TEST_F(SpriteChoiceTest, EveryTableEntryShowsADrawnFrame) {
  // Counts the pixels that are not zero in one frame. Sheets are 320 bytes wide, so the next row
  // of a frame lies 320 bytes on.
  auto ink = [](uint32_t sheet_offset, uint32_t width, uint32_t rows) {
    int count = 0;
    for (uint32_t row = 0; row < rows; ++row) {
      for (uint32_t column = 0; column < width; ++column) count += engine_image()[heap.offset + sheet_offset + row * 320 + column] != 0;
    }
    return count;
  };
  // A table has 24 drawn entries, enough for four directions of four phases and eight dying
  // frames. The dead entry follows at byte 24 * 2 = 48.
  auto check = [&](const std::string& name, uint32_t table, uint32_t base, uint32_t width, uint32_t rows) {
    for (uint32_t entry = 0; entry < 24; ++entry) {
      uint16_t offset = peek<uint16_t>(uint64_t{table} + 2 * entry);
      EXPECT_GT(ink(base + offset, width, rows), 4) << name << " entry " << entry;
    }
    EXPECT_EQ(peek<uint16_t>(uint64_t{table} + 48), sprites::kNoSprite) << name;
  };
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint32_t sheet = get(templateSheetOffsets, slot);
    uint32_t rows = get(templateRows, slot);
    std::string name = "slot " + std::to_string(slot);
    check(name, get(templateSpriteSets, slot), sheet, sprites::kPlayerWidth, rows);
    // A sick player on foot has a table of its own on the same sheet. A sick rider below is the
    // other way round: the same table on another sheet.
    check(name + " sick", get(sickSpriteSet, slot), sheet, sprites::kPlayerWidth, rows);
    for (uint32_t phase = 0; phase < 5; ++phase) {
      // The rider tables are grouped by phase, with one entry a slot: phase 2 of slot 1 is entry 2
      // * kSlotCount + 1.
      uint32_t table = get(jumpSpriteSets, phase * kSlotCount + slot);
      check(name + " rider", table, get(jumpSpriteBase, slot), sprites::kRiderWidth, sprites::kRiderRows);
      check(name + " sick rider", table, get(sickJumpSpriteBase, slot), sprites::kRiderWidth, sprites::kRiderRows);
    }
  }
  for (uint32_t arena = 1; arena <= 8; ++arena) {
    // Arenas count from 1 and the table from 0. The entry is the address of a record that in turn
    // holds the address of the sprite table.
    uint32_t record = get(boardSlotData, arena - 1);
    uint32_t table = peek<uint32_t>(uint64_t{record} + slot_record::spriteSets);
    check("arena " + std::to_string(arena), table, sprites::monsterSheet(arena), sprites::monsterWidth(arena),
          sprites::kMonsterRows);
  }
}

}  // namespace
}  // namespace blastra::testing
