/*
 * Steps moveSlot frame by frame on a cleared board and checks where the slot ends up after lanes,
 * walls, bombs, pushes, speeds, diseases and freezing. A test places slot 0, writes blocks or
 * bombs into the grids and then walks it with a direction code: 0 is down, 8 right, 16 left and 24
 * up. Positions are in pixels, and the cell is taken from an anchor at x + 3, y + 14. At the
 * starting place (84, 73) the anchor is (87, 87), 7 pixels into cell (5, 5), which is where the
 * lanes run.
 */
#include "bomb_table.h"
#include "movement.h"
#include "round_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class MovementTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    clear_board();
    place(84, 73);
  }
  // Keeps playerCell in step with the pixels. It holds a memory offset inside blockGrid, with 32
  // cells to a row: y 73 gives row 87 >> 4 = 5, x 84 gives column 87 >> 4 = 5.
  void place(uint16_t x, uint16_t y) {
    set(playerX, 0, x);
    set(playerY, 0, y);
    set(playerCell, 0, blockGrid.offset + ((y + 14u) >> 4) * 32 + ((x + 3u) >> 4));
  }
  // The direction is written once, before the loop. The frame number rises ahead of each step
  // because the slow disease moves by it.
  void walk(uint32_t direction, int frames) {
    set(inputDir, 0, direction);
    for (int frame = 0; frame < frames; ++frame) {
      set(frameNumber, get(frameNumber) + 1);
      moveSlot(0);
    }
  }
  int x() const { return get(playerX, 0); }
  int y() const { return get(playerY, 0); }
};

TEST_F(MovementTest, OnItsLaneASlotWalksAPixelAFrame) {
  walk(8, 5);
  EXPECT_EQ(x(), 89);
  EXPECT_EQ(get(playerMoving, 0), 1u);
  EXPECT_EQ(get(playerCell, 0), blockGrid.offset + cell(5, 5));
  walk(8, 4);
  EXPECT_EQ(get(playerCell, 0), blockGrid.offset + cell(5, 6)) << "the anchor crosses at x 93";
}

TEST_F(MovementTest, OffItsLaneASlotFirstSlidesOntoIt) {
  place(84, 75);
  walk(8, 2);
  EXPECT_EQ(x(), 84);
  EXPECT_EQ(y(), 73);
  walk(8, 1);
  EXPECT_EQ(x(), 85);
}

TEST_F(MovementTest, BlockedAheadItSlidesIntoAFreeNeighbouringLane) {
  for (uint32_t column = 1; column < 18; ++column) set(blockGrid, cell(4, column), 1);
  set(blockGrid, cell(5, 6), 1);
  // Two pixels below the lane of row 5, so the slot leans towards row 6.
  place(84, 75);
  walk(8, 1);
  EXPECT_EQ(y(), 76) << "leaning down into row 6, whose cell ahead is free";
  EXPECT_EQ(get(playerMoving, 0), 0u);
  // Thirteen frames take y from 76 to 89; the fourteenth is the first that moves x.
  walk(8, 14);
  EXPECT_EQ(y(), 89) << "on the lane of row 6";
  EXPECT_GT(x(), 84);
}

TEST_F(MovementTest, AgainstAWallItOnlyCentresOnItsLane) {
  set(blockGrid, cell(5, 6), 1);
  set(blockGrid, cell(6, 6), 1);
  place(84, 76);
  walk(8, 10);
  EXPECT_EQ(y(), 73);
  EXPECT_EQ(x(), 84);
}

TEST_F(MovementTest, BombsBlockUnlessStoodOnOrPushedOverTheBorder) {
  set(itemGrid, cell(5, 6), 1);
  walk(8, 10);
  EXPECT_EQ(x(), 84) << "the centred slot touches the bomb's cell already";
  set(itemGrid, cell(5, 5), 1);
  walk(16, 3);
  EXPECT_EQ(x(), 81) << "walks off the bomb it stands on";
  set(pushBonus, 0, 1);
  clear_area(itemGrid);
  // The anchor column is 263 >> 4 = 16, next to the bomb. After 16 pixels it is 279 >> 4 = 17, the
  // bomb's own cell.
  place(260, 73);
  poke<uint32_t>(bombAt(0) + bomb_info::timer, 100);
  poke<uint32_t>(bombAt(0) + bomb_info::cell, cell(5, 17));
  set(itemGrid, cell(5, 17), 1);
  walk(8, 16);
  EXPECT_EQ(x(), 276) << "a bomb in column 17 is walked over, up to the wall";
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::slideX), 0);
}

TEST_F(MovementTest, PushingABombStartsItSliding) {
  set(pushBonus, 0, 1);
  poke<uint32_t>(bombAt(0) + bomb_info::timer, 100);
  poke<uint32_t>(bombAt(0) + bomb_info::cell, cell(5, 6));
  set(itemGrid, cell(5, 6), 1);
  walk(8, 10);
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::slideX), 1);
}

TEST_F(MovementTest, KicksThatAreRefused) {
  const struct {
    const char* name;
    uint16_t x, y;
    uint32_t direction, bomb_cell;
    int16_t offset;
    bool walks_over;
  } cases[] = {
      {"a bomb between cells", 84, 73, 8, cell(5, 6), 3, false},
      {"down into row 11", 84, 153, 0, cell(11, 5), 0, true},
      {"up into row 1", 84, 25, 24, cell(1, 5), 0, true},
      {"left into column 1", 36, 73, 16, cell(5, 1), 0, true},
  };
  for (const auto& c : cases) {
    clear_board();
    set(pushBonus, 0, 1);
    place(c.x, c.y);
    fill_bytes(bombAt(0), 0, kBombInfoSize);
    poke<uint32_t>(bombAt(0) + bomb_info::timer, 100);
    poke<uint32_t>(bombAt(0) + bomb_info::cell, c.bomb_cell);
    poke<int16_t>(bombAt(0) + bomb_info::offsetX, c.offset);
    set(itemGrid, c.bomb_cell, 1);
    walk(c.direction, 16);
    // The slide is a 16-bit field, so this 32-bit read also demands zero in the two bytes behind
    // it.
    EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::slideX), 0u) << c.name << ": no slide";
    uint32_t on = ((get(playerY, 0) + 14u) >> 4) * 32 + ((get(playerX, 0) + 3u) >> 4);
    EXPECT_EQ(on == c.bomb_cell, c.walks_over) << c.name;
  }
}

TEST_F(MovementTest, SpeedsFollowRollersAndDiseases) {
  set(rollersBonus, 0, 1);
  setDisease(0, 1, 100);
  walk(8, 1);
  EXPECT_EQ(x(), 89) << "rollers and the fast disease: 5 pixels";
  set(rollersBonus, 0, 0);
  setDisease(0, 2, 100);
  set(frameNumber, 0);
  walk(16, 8);
  EXPECT_EQ(x(), 87) << "slow: a pixel every fourth frame";
}

TEST_F(MovementTest, InvertedDirectionsSwapForPlayersOnly) {
  setDisease(0, 4, 100);
  // One frame is enough: the step leaves the swapped direction in inputDir, and walk would not
  // write 8 again before a second one.
  walk(8, 1);
  EXPECT_EQ(x(), 83);
  EXPECT_EQ(get(inputDir, 0), 16u);
  set(playerX, 5, 84);
  set(playerY, 5, 73);
  set(playerState, 5, 1);
  setDisease(5, 4, 100);
  set(inputDir, 5, 8);
  moveSlot(5);
  EXPECT_EQ(get(inputDir, 5), 8u) << "monsters keep their direction";
}

TEST_F(MovementTest, AFrozenSlotCountsDownInsteadOfMoving) {
  set(freezeTimer, 0, 2);
  walk(8, 2);
  EXPECT_EQ(x(), 84);
  EXPECT_EQ(get(freezeTimer, 0), 0u);
  walk(8, 1);
  EXPECT_EQ(x(), 85);
}

}  // namespace
}  // namespace blastra::testing
