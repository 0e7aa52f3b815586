/*
 * Runs bombUpdate() over hand-built bombs and checks what it leaves in the bomb table, the grids
 * and the sound ring. Each test writes its records straight into engine memory on a cleared board,
 * runs one or more frames and reads the result back. One call is one frame, so a fuse of 1 goes
 * off in the next call, while 200 keeps the timer out of the sliding tests.
 */
#include "bomb_table.h"
#include "bombs.h"
#include "round_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class BombsTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    clear_board();
  }
  // The owner is the offset of player 0's bomb record, not a slot number, because an explosion
  // gives the bomb back through it. The grid mark and the count must go with the record. The
  // owner's stock is not lowered here.
  void bomb(uint32_t slot, uint32_t at, uint32_t fuse, uint16_t reach = 2, uint16_t remote = 0) {
    uint32_t record = bombAt(slot);
    poke<uint32_t>(record + bomb_info::owner, get(bombRecordOffset, 0));
    poke<uint32_t>(record + bomb_info::timer, fuse);
    poke<uint32_t>(record + bomb_info::cell, at);
    poke<uint16_t>(record + bomb_info::flame, reach);
    poke<uint16_t>(record + bomb_info::remote, remote);
    set(itemGrid, at, 1);
    set(bombCount, get(bombCount) + 1);
  }
  void slide(uint32_t slot, int16_t dx) { poke<int16_t>(bombAt(slot) + bomb_info::slideX, dx); }
  uint32_t fuse(uint32_t slot) const { return peek<uint32_t>(bombAt(slot) + bomb_info::timer); }
  // A sound takes two ring entries, so the last one starts at the write index minus 2. Adding 26
  // modulo 28 gets there without going below zero: index 0 gives 26.
  uint8_t last_sound() const { return get(soundRing, (get(soundRingWrite) + 26) % 28) & 15; }
};

TEST_F(BombsTest, AnArmStopsAtTheFirstBrickAndSetsItBurning) {
  set(blockGrid, cell(5, 7), 2);
  bomb(0, cell(5, 5), 1, 3);
  uint32_t stock = get(bombRecord, 0);
  bombUpdate();
  EXPECT_EQ(get(itemGrid, cell(5, 5)), 5);
  EXPECT_EQ(get(itemGrid, cell(5, 6)), 12) << "a middle piece";
  EXPECT_EQ(get(blockGrid, cell(5, 7)), 3);
  EXPECT_EQ(get(itemGrid, cell(5, 8)), 0);
  EXPECT_EQ(get(itemGrid, cell(5, 2)), 19) << "the left arm ends with its end piece";
  EXPECT_EQ(get(itemGrid, cell(2, 5)), 40);
  EXPECT_EQ(get(itemGrid, cell(8, 5)), 47);
  EXPECT_EQ(get(bombRecord, 0), stock + 1) << "the bomb goes back to its owner";
  EXPECT_EQ(get(bombCount), 0u);
  EXPECT_EQ(fuse(0), 0u);
}

TEST_F(BombsTest, AnArmBurnsTheFirstBonusAndStopsAtAnotherCentre) {
  set(itemGrid, cell(5, 7), 64);
  set(itemGrid, cell(5, 3), 5);
  set(itemGrid, cell(3, 5), 20);
  bomb(0, cell(5, 5), 1, 3);
  bombUpdate();
  EXPECT_EQ(get(itemGrid, cell(5, 6)), 12);
  EXPECT_EQ(get(itemGrid, cell(5, 7)), 194) << "the bonus burns";
  EXPECT_EQ(get(itemGrid, cell(5, 8)), 0) << "and the arm ends there";
  EXPECT_EQ(get(itemGrid, cell(5, 4)), 12) << "a middle piece before the other explosion";
  EXPECT_EQ(get(itemGrid, cell(5, 3)), 5) << "another centre is left alone";
  EXPECT_EQ(get(itemGrid, cell(5, 2)), 0);
  EXPECT_EQ(get(itemGrid, cell(3, 5)), 33) << "an old flame piece is written over";
  EXPECT_EQ(get(itemGrid, cell(2, 5)), 40) << "the arm goes on to its end";
}

TEST_F(BombsTest, ChainReactionsFollowTheTableOrder) {
  bomb(0, cell(5, 5), 1);
  bomb(1, cell(5, 6), 100);
  bombUpdate();
  EXPECT_EQ(get(bombCount), 0u) << "a later slot goes off in the same pass";
  // Now the slots are the other way round: the pass is already beyond slot 0 when slot 1 explodes,
  // so slot 0's fuse is only cut to 1.
  bomb(1, cell(7, 5), 1);
  bomb(0, cell(7, 6), 100);
  bombUpdate();
  EXPECT_EQ(get(bombCount), 1u);
  EXPECT_EQ(fuse(0), 1u);
  bombUpdate();
  EXPECT_EQ(get(bombCount), 0u) << "an earlier slot goes off in the next frame";
}

TEST_F(BombsTest, ARemoteBombWaitsAndACrushedBombVanishes) {
  bomb(0, cell(5, 5), 1, 2, 1);
  for (int frame = 0; frame < 100; ++frame) bombUpdate();
  EXPECT_EQ(fuse(0), 1u);
  set(blockGrid, cell(5, 5), 11);
  uint32_t write = get(soundRingWrite);
  bombUpdate();
  EXPECT_EQ(fuse(0), 0u);
  EXPECT_EQ(get(itemGrid, cell(5, 6)), 0) << "no flames";
  EXPECT_EQ(get(soundRingWrite), write) << "no sound";
}

TEST_F(BombsTest, ASlidingBombMovesTwoPixelsAFrameAndCrossesCells) {
  bomb(0, cell(5, 5), 200);
  slide(0, 1);
  bombUpdate();
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::offsetX), 2);
  EXPECT_EQ(static_cast<int8_t>(get(slideOffsetX, cell(5, 5))), 2);
  // The offset runs 2, 4, 6, 8. At 8, half a 16-pixel cell, the bomb changes over to (5, 6), where
  // the same place counts as -8.
  for (int frame = 0; frame < 3; ++frame) bombUpdate();
  EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::cell), cell(5, 6));
  EXPECT_EQ(get(itemGrid, cell(5, 5)), 0);
  EXPECT_EQ(get(itemGrid, cell(5, 6)), 1);
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::offsetX), -8);
}

TEST_F(BombsTest, ASlidingBombStopsAtBigBonusesButNotAtTheFirstFrameOfBand1) {
  bomb(0, cell(5, 5), 200);
  set(itemGrid, cell(5, 6), 55);
  slide(0, 1);
  bombUpdate();
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::slideX), 0);
  EXPECT_EQ(last_sound(), 0);
  set(itemGrid, cell(5, 6), 54);
  slide(0, 1);
  bombUpdate();
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::offsetX), 2);
}

TEST_F(BombsTest, ASlidingBombExplodesAtTheEdgeOfAFlame) {
  bomb(0, cell(5, 5), 200);
  set(itemGrid, cell(5, 6), 12);
  slide(0, 1);
  // Four frames cannot use up a fuse of 200, so it is the flame that sets the bomb off, while it
  // still belongs to (5, 5).
  for (int frame = 0; frame < 4 && get(bombCount) != 0; ++frame) bombUpdate();
  EXPECT_EQ(get(bombCount), 0u);
  EXPECT_EQ(get(itemGrid, cell(5, 5)), 5);
}

TEST_F(BombsTest, ABumperSendsTheBombBack) {
  set(blockGrid, cell(5, 6), 66);
  bomb(0, cell(5, 5), 200);
  slide(0, 1);
  bombUpdate();
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::slideX), -1);
  EXPECT_EQ(peek<int16_t>(bombAt(0) + bomb_info::offsetX), -1) << "carried back and on to the left in the same frame";
  EXPECT_EQ(last_sound(), 3);
}

TEST_F(BombsTest, AnOwnerOffsetFromABrokenStateTouchesNothing) {
  bomb(0, cell(5, 5), 1);
  // An explosion adds 1 to the stock it finds through the owner. Aimed at the frame counter, that
  // would show as a changed frame number.
  poke<uint32_t>(bombAt(0) + bomb_info::owner, frameNumber.offset);
  uint32_t frame = get(frameNumber);
  bombUpdate();
  EXPECT_EQ(get(frameNumber), frame);
  EXPECT_TRUE(logged("3 bombs: owner 0x17223 is no player's bomb record\n"));
}

}  // namespace
}  // namespace blastra::testing
