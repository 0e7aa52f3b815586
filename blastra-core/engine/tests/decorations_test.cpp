/*
 * Calls the two decoration passes, behind and in front of the players, and looks at the pixels and
 * timers they leave. The fixture runs one engine frame first and then blanks the screen buffer, so
 * a pixel that is not 0 afterwards was drawn by the pass under test. The arena number picks the
 * decorations, and the timers carry on from call to call. A test that draws more than once
 * therefore clears the screen between looks.
 */
#include <algorithm>
#include <vector>

#include "decorations.h"
#include "engine_fixture.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;

class DecorationsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    clear_area(screenBuffer);
  }
  bool screen_blank() const {
    const uint8_t* screen = engine_memory() + screenBuffer.offset;
    return std::all_of(screen, screen + screenBuffer.size, [](uint8_t pixel) { return pixel == 0; });
  }
};

TEST_F(DecorationsTest, ArenasOneAndThreeHaveNone) {
  for (uint8_t arena : {1, 3}) {
    set(arenaNumber, arena);
    decorationsBehind();
    decorationsInFront();
    EXPECT_TRUE(screen_blank());
    EXPECT_EQ(get(decorTimer), 0u);
    EXPECT_EQ(get(arena2Timer), 0u);
  }
}

TEST_F(DecorationsTest, CloudsDriftByTheirMaskAndStartOverAtTheirLimit) {
  set(arenaNumber, 5);
  decorationsBehind();
  EXPECT_EQ(get(decorTimer), 1u);
  EXPECT_EQ(get(scrollingObjects, 1), 0u) << "mask 1 waits on odd timer values";
  // An object takes five values, the second being its position and the fifth its mask, so 2 * 5 +
  // 1 is the position of object 2. It moves when the timer and the mask have no bit in common: 1 &
  // 1 holds object 0 back, and timer value 2 lets it go.
  EXPECT_EQ(get(scrollingObjects, 2 * 5 + 1), 481u) << "mask 0 moves every frame";
  decorationsBehind();
  EXPECT_EQ(get(scrollingObjects, 1), 1u);
  set(scrollingObjects, 2 * 5 + 1, 597);
  decorationsBehind();
  EXPECT_EQ(get(scrollingObjects, 2 * 5 + 1), 0u);
  EXPECT_TRUE(screen_blank()) << "clouds show only through the window colours";
}

TEST_F(DecorationsTest, TheArena7PieceChangesEvery16Frames) {
  set(arenaNumber, 7);
  // Each frame's look: the piece's pixels at (232, 0), 88 x 36, summed
  // with their places.
  std::vector<uint64_t> looks;
  for (int frame = 0; frame < 48; ++frame) {
    clear_area(screenBuffer);
    decorationsInFront();
    uint64_t look = 0;
    for (uint32_t y = 0; y < 36; ++y) {
      // Weighting each pixel by its place, 1 to 3168, makes the sum change when the same pixels
      // merely move. The + 1 keeps the first pixel from counting as nothing.
      for (uint32_t x = 0; x < 88; ++x) look += uint64_t{get(screenBuffer, y * 320 + 232 + x)} * (y * 88 + x + 1);
    }
    looks.push_back(look);
  }
  // The first look covers 15 calls, indexes 0 to 14, and the change falls on the sixteenth call.
  EXPECT_EQ(looks[0], looks[14]);
  EXPECT_NE(looks[14], looks[15]);
  EXPECT_EQ(looks[15], looks[30]);
}

TEST_F(DecorationsTest, ArenasTwoSixAndEightDrawTheirPiecesInPlace) {
  const struct {
    uint8_t arena;
    uint32_t x, y;  // inside a piece
    const char* piece;
  } cases[] = {
      {2, 272, 74, "a snowman"},        {2, 128, 70, "the gate"},       {2, 4, 165, "a side tile"},
      {6, 20, 100, "the left leaves"}, {6, 100, 5, "the top leaves"}, {8, 15, 90, "the left goal"},
      {8, 300, 90, "the right goal"},  {8, 60, 196, "the crowd"},
  };
  for (const auto& c : cases) {
    set(arenaNumber, c.arena);
    set(arena2Timer, 0);
    clear_area(screenBuffer);
    decorationsBehind();
    decorationsInFront();
    EXPECT_NE(get(screenBuffer, c.y * 320 + c.x), 0) << "arena " << int{c.arena} << ": " << c.piece;
    EXPECT_EQ(get(screenBuffer, 100 * 320 + 160), 0) << "arena " << int{c.arena} << ": the middle of the board stays";
  }
}

// What is drawn in front of the players stays off every cell of the board
// that is not a wall: a piece there would hide the players, their bombs and
// the bonuses. Cells are 16 pixels square from x 8, y 0.
TEST_F(DecorationsTest, WhatIsDrawnInFrontLeavesTheBoardsCellsInSight) {
  constexpr uint32_t kFree = 0, kBrick = 2;
  for (uint8_t arena = 1; arena <= 8; ++arena) {
    // The layout comes from the arena's own table entry, not from the live grid, which still holds
    // the board of the round that was set up. Its rows are 32 bytes apart, though only 19 columns
    // are on the screen.
    const uint32_t layout = get(boardBlocks, arena - 1u);
    const uint8_t* screen = engine_memory() + screenBuffer.offset;
    set(arenaNumber, arena);
    for (int frame = 0; frame < 256; ++frame) {
      clear_area(screenBuffer);
      decorationsInFront();
      for (uint32_t row = 0; row < 13; ++row) {
        for (uint32_t column = 0; column < 19; ++column) {
          const uint8_t block = peek<uint8_t>(layout + row * 32 + column);
          if (block != kFree && block != kBrick) continue;
          uint32_t covered = 0;
          for (uint32_t y = 16 * row; y < 16 * row + 16; ++y) {
            // Row 1, column 1 takes x 24 to 39 and y 16 to 31.
            for (uint32_t x = 8 + 16 * column; x < 24 + 16 * column; ++x) covered += screen[y * 320 + x] != 0;
          }
          ASSERT_EQ(covered, 0u) << "arena " << int{arena} << ", frame " << frame << ": row " << row << ", column "
                                 << column;
        }
      }
    }
  }
}

TEST_F(DecorationsTest, OverlayPiecesCoverTheirPlaces) {
  set(arenaNumber, 4);
  decorationsInFront();
  EXPECT_NE(get(screenBuffer, 100 * 320 + 20), 0) << "the left pillar";
  EXPECT_EQ(get(screenBuffer, 100 * 320 + 150), 0) << "the middle stays";
  set(decorOff, 1);
  // The pillar is still in the buffer from the first call and would hide whether the switch works.
  clear_area(screenBuffer);
  decorationsInFront();
  EXPECT_TRUE(screen_blank());
}

}  // namespace
}  // namespace blastra::testing
