/*
 * Drives the item pass and the brick pass over hand-set board cells and checks both what the cells
 * become and what is listed for drawing. Cells are addressed as row * 32 + column. The frame
 * number is set by hand because the animations depend on it. A draw list starts with its count,
 * followed by two words per entry: the picture offset and then the screen offset.
 */
#include "board_passes.h"
#include "heap_layout.h"
#include "round_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;
namespace pictures = heap_layout;

class BoardPassesTest : public RoundTest {
 protected:
  // Runs the item pass on frames 1, 2, .. until `cell` holds `code`.
  int frames_until(uint32_t cell, uint8_t code) {
    // Frames start at 1, so the result is also the number of passes run. The search gives up with
    // -1 after frame 999.
    for (int frame = 1; frame < 1000; ++frame) {
      set(frameNumber, frame);
      boardAnimationPass();
      if (get(itemGrid, cell) == code) return frame;
    }
    return -1;
  }
  uint16_t list_word(Area list, uint32_t index) const { return peek<uint16_t>(list.offset + 2 * index); }
};

TEST_F(BoardPassesTest, ItemCodesRunThroughTheirAnimations) {
  const struct {
    uint8_t start, end;
    int frames;
  } cases[] = {{5, 0, 28}, {47, 0, 28}, {194, 0, 56}, {63, 54, 8}, {4, 1, 16}};
  for (const auto& c : cases) {
    set(itemGrid, 40, c.start);
    EXPECT_EQ(frames_until(40, c.end), c.frames) << int{c.start};
  }
  set(itemGrid, 40, 193);
  set(frameNumber, 8);
  boardAnimationPass();
  EXPECT_EQ(get(itemGrid, 40), 193) << "the jump bonus does not move";
}

// The items lie in ascending cell order, and the list is expected in that order: entry n has its
// picture at word 1 + 2n and its place at word 2 + 2n. The offset -6 is stored as the byte 250 and
// has to be read as signed.
TEST_F(BoardPassesTest, ItemsAreListedWhereTheyLie) {
  set(itemGrid, 2 * 32 + 3, 54);
  set(itemGrid, 3 * 32 + 5, 193);
  set(itemGrid, 4 * 32 + 5, 196);
  set(itemGrid, 5 * 32 + 5, 2);
  set(slideOffsetX, 5 * 32 + 5, static_cast<uint8_t>(-6));
  set(frameNumber, 1);
  boardAnimationPass();
  EXPECT_EQ(list_word(itemDrawList, 0), 4);
  EXPECT_EQ(list_word(itemDrawList, 1), pictures::itemTileOffset(54));
  EXPECT_EQ(list_word(itemDrawList, 2), pictures::cellScreenOffset(2, 3));
  EXPECT_EQ(list_word(itemDrawList, 3), pictures::itemJumpBonus);
  EXPECT_EQ(list_word(itemDrawList, 5), pictures::itemBurningBonus + 64);
  EXPECT_EQ(list_word(itemDrawList, 8), pictures::cellScreenOffset(5, 5) - 6) << "a sliding bomb";
}

TEST_F(BoardPassesTest, ABurntOutBrickLeavesTheNextBonusOfTheSequence) {
  set(blockGrid, 40, 3);
  set(brickBonusCounter, 0);
  set(frameNumber, 4);
  // A burning brick goes up one code per step here: 3 reaches 10 after seven steps, and the eighth
  // empties the cell. That is why the later cases start at 10 and need a single pass.
  for (int step = 0; step < 8; ++step) brickPass();
  EXPECT_EQ(get(blockGrid, 40), 0);
  EXPECT_EQ(get(itemGrid, 40), 54) << "sequence entry 1 of arena 1's table";
  EXPECT_EQ(get(brickBonusCounter), 1u);

  set(blockGrid, 41, 10);
  set(itemGrid, 41, 2);
  brickPass();
  EXPECT_EQ(get(itemGrid, 41), 2) << "a bomb keeps its cell";
  set(blockGrid, 42, 10);
  set(quakeFrames, 5);
  brickPass();
  EXPECT_EQ(get(itemGrid, 42), 0) << "nothing while the ground quakes";
}

// With `demoFlag` at 1 the item is byte 33 of the recording, and taking it moves the flag on to 2,
// so the bonus sequence plays no part.
TEST_F(BoardPassesTest, ADemoTakesItsItemsFromTheRecording) {
  set(replayMode, kReplayModePlaying);
  set(demoPointer, get(demoTable, 2));
  set(demoFlag, 1);
  set(blockGrid, 40, 10);
  set(frameNumber, 4);
  brickPass();
  EXPECT_EQ(get(itemGrid, 40), engine_memory()[heap.offset + get(demoTable, 2) + 33]);
  EXPECT_EQ(get(demoFlag), 2);
}

TEST_F(BoardPassesTest, BricksAndFallingWallsAreListedAndWallsAreNot) {
  fill_bytes(blockGrid.offset, 1, kBoardLayerSize);
  set(blockGrid, 1 * 32 + 2, 2);
  set(blockGrid, 3 * 32 + 4, 11);
  set(blockGrid, 5 * 32 + 6, 66);
  set(frameNumber, 1);
  const struct {
    uint8_t arena;
    // The tile row is the arena number less one; arenas 0 and 9 lie outside 1 to 8 and fall back
    // to the first row.
    uint32_t row;
  } arenas[] = {{1, 0}, {6, 5}, {8, 7}, {0, 0}, {9, 0}};
  for (const auto& arena : arenas) {
    set(arenaNumber, arena.arena);
    brickPass();
    uint32_t tiles = pictures::kBoardTileOrigin + 16 * 320 * arena.row;
    EXPECT_EQ(list_word(blockDrawList, 0), 2);
    EXPECT_EQ(list_word(blockDrawList, 1), tiles + 16) << "the arena's brick, arena " << int{arena.arena};
    EXPECT_EQ(list_word(blockDrawList, 2), pictures::cellScreenOffset(1, 2));
    EXPECT_EQ(list_word(blockDrawList, 3), tiles + 16 * 10) << "its falling wall";
  }
}

}  // namespace
}  // namespace blastra::testing
