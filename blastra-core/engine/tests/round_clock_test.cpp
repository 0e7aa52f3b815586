/*
 * Covers what time does to a round: clockStep counts the clock down and, once it is at 0, runs the
 * arena's ending, either walls closing in or bombs rolling in from the sides. suddenDeathStep and
 * bombRainStep are also called directly. Each test sets the counters just before the event it
 * wants, so that one step brings it about. timeLeft keeps its digits in the low 12 bits, 0x130
 * being 1:30; bit 0x4000 is the blink and 0x8000 the tick.
 */
#include "engine_fixture.h"
#include "program.h"
#include "round_clock.h"
#include "round_setup.h"
#include "sky_bombs.h"

namespace blastra::testing {
namespace {

using namespace layout;

class RoundClockTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    set(playerCount, 2);
  }
  // The level has to be written first, because roundSetup chooses the arena and its ending by it.
  void start_round(uint32_t level) {
    set(levelIndex, level);
    roundSetup();
  }
  // Reads the entry 2 bytes behind the write index. The low four bits are the sound and the high
  // four its pan.
  uint8_t last_sound() const { return get(soundRing, (get(soundRingWrite) + 26) % 28); }
};

TEST_F(RoundClockTest, TheClockLosesASecondEvery59Frames) {
  const struct {
    uint16_t before, after;
  } seconds[] = {{0x200, 0x159}, {0x130, 0x129}, {0x100, 0x059}, {0x010, 0x009}, {0x001, 0x000}};
  // The digits borrow as on a clock: 0x200 becomes 0x159, not 0x1FF, and 0x010 becomes 0x009.
  for (const auto& second : seconds) {
    set(timeLeft, second.before);
    set(clockDivider, 1);
    clockStep();
    EXPECT_EQ(get(timeLeft) & 0x0FFF, second.after) << std::hex << second.before;
    EXPECT_EQ(get(clockDivider), 59);
  }
}

TEST_F(RoundClockTest, TheLastElevenSecondsTick) {
  set(timeLeft, 0x012);
  set(clockDivider, 15);
  clockStep();
  EXPECT_EQ(get(timeLeft), 0x4012) << "0:12 only blinks";
  set(timeLeft, 0x011);
  set(clockDivider, 15);
  clockStep();
  // 0xC011 is 0x8000 + 0x4000 + 0x011: tick and blink are both set on top of 0:11. The step that
  // takes the second clears them again, leaving 0x010.
  EXPECT_EQ(get(timeLeft), 0xC011);
  uint32_t write = get(soundRingWrite);
  set(clockDivider, 1);
  clockStep();
  EXPECT_EQ(get(timeLeft), 0x010);
  EXPECT_NE(get(soundRingWrite), write);
  EXPECT_EQ(last_sound(), 0x76);
}

TEST_F(RoundClockTest, HurryTicksTickWithoutBlinking) {
  set(hurryTicks, 2);
  set(timeLeft, 0x230);
  set(clockDivider, 15);
  clockStep();
  EXPECT_EQ(get(timeLeft), 0x8230);
  EXPECT_EQ(get(hurryTicks), 1u);
}

TEST_F(RoundClockTest, TheSpiralClosesOneCellAFrameAndFiresTheFinalEvent) {
  start_round(0);
  set(timeLeft, 0);
  for (int frame = 1; frame <= 132; ++frame) {
    set(frameNumber, frame);
    clockStep();
    if (frame == 1) {
      EXPECT_EQ(get(blockGrid, 1 * 32 + 1), 11) << "the first wall falls on the first step";
      EXPECT_EQ(get(itemGrid, 1 * 32 + 1), 194);
      EXPECT_EQ(last_sound() & 15, 4);
      EXPECT_EQ(last_sound() >> 4, 1) << "pan of column 1";
    }
    if (frame == 121) {
      ASSERT_EQ(get(blockGrid, 6 * 32 + 9), 2) << "a brick in the centre";
    }
    if (frame == 122) {
      EXPECT_EQ(get(blockGrid, 6 * 32 + 9), 0) << "the final event removes the centre's bricks";
      EXPECT_EQ(get(suddenDeathStarted), 1);
      EXPECT_EQ(get(quakeFrames), 60u);
      EXPECT_EQ(get(apocalypseGrid, 6 * 32 + 9), 0);
    }
  }
  EXPECT_EQ(get(blockGrid, 4 * 32 + 3), 11) << "the ring's last wall";
  EXPECT_EQ(get(apocalypseActive), 1);
  // After the ring's last wall the ending is still marked active; it takes one more step, which
  // finds no counter, to switch it off.
  clockStep();
  EXPECT_EQ(get(apocalypseActive), 0) << "no counter left";
}

TEST_F(RoundClockTest, ACounterEndingOnAPermanentWallLeavesIt) {
  start_round(0);
  set(timeLeft, 0);
  set(apocalypseGrid, 1 * 32 + 1, 1);
  set(blockGrid, 1 * 32 + 1, 1);
  set(soundRingWrite, 0);
  set(frameNumber, 1);
  clockStep();
  EXPECT_EQ(get(blockGrid, 1 * 32 + 1), 1);
  EXPECT_EQ(get(itemGrid, 1 * 32 + 1), 0);
  EXPECT_EQ(get(soundRingWrite), 0u) << "no sound";
}

TEST_F(RoundClockTest, AMaskedArenaStepsOnlyOnItsFrames) {
  start_round(4);
  set(timeLeft, 0);
  set(frameNumber, 9);
  clockStep();
  // The counter must still be 1: a skipped frame may not use up any of it, or the wall would fall
  // too early.
  EXPECT_EQ(get(apocalypseGrid, 1 * 32 + 1), 1) << "frame 9 is no multiple of 8";
  EXPECT_EQ(get(apocalypseActive), 1);
  set(frameNumber, 16);
  clockStep();
  EXPECT_EQ(get(blockGrid, 1 * 32 + 1), 11);
}

TEST_F(RoundClockTest, SuddenDeathCountsDownTo99) {
  start_round(0);
  set(suddenDeathStarted, 1);
  int frames = 0;
  while (!(get(suddenDeathDigits, 0) == '9' && get(suddenDeathDigits, 1) == '9') && frames < 3000) {
    suddenDeathStep();
    ++frames;
  }
  // That is 1860 frames, or 31 counts of 60; the bound of 3000 only ends the loop if 99 does not
  // come.
  EXPECT_EQ(frames, 31 * 60);
  EXPECT_EQ(get(suddenDeathSlide), 0);
  set(roundTimer, 99);
  set(suddenDeathSlide, 640);
  suddenDeathStep();
  EXPECT_EQ(get(suddenDeathSlide), 640) << "nothing moves while a winner is pending";
}

TEST_F(RoundClockTest, BombRainDropsBombsFromTheSideWalls) {
  start_round(2);
  ASSERT_EQ(get(arenaNumber), 6);
  // Empties the board so that no wall or brick stands in the way of a drop.
  fill_bytes(blockGrid.offset, 0, kBoardLayerSize);
  set(timeLeft, 0);
  clockStep();
  uint32_t cell = 9 * 32 + 1;
  EXPECT_EQ(get(itemGrid, cell), 1) << "entry 1 of the drop table first";
  EXPECT_EQ(get(bombCount), 1u);
  EXPECT_EQ(peek<uint32_t>(bombTable.offset + bomb_info::owner), 133u);
  EXPECT_EQ(peek<uint32_t>(bombTable.offset + bomb_info::timer), 155u);
  EXPECT_EQ(peek<int16_t>(bombTable.offset + bomb_info::slideX), 1);
  // The bomb starts 6 pixels left of the middle of its cell in column 1 and slides right, so it
  // comes out of the side wall.
  EXPECT_EQ(peek<int16_t>(bombTable.offset + bomb_info::offsetX), -6);
  EXPECT_EQ(get(skyBombDelay), 16u);
  for (int frame = 0; frame < 16; ++frame) bombRainStep();
  EXPECT_EQ(get(bombCount), 1u);
  bombRainStep();
  EXPECT_EQ(get(bombCount), 2u) << "the first two drops are 17 frames apart";
}

TEST_F(RoundClockTest, ABlockedDropIsSkippedButTheRainGoesOn) {
  start_round(2);
  set(blockGrid, 9 * 32 + 1, 2);
  set(timeLeft, 0);
  clockStep();
  EXPECT_EQ(get(bombCount), 0u);
  // skyBombStep counts bytes and an entry has 12 of them. It moves on before the entry is read,
  // which is why entry 1 comes first.
  EXPECT_EQ(get(skyBombStep), 12u) << "the drop table moves on";
  EXPECT_EQ(get(skyBombDelay), 16u) << "and so does the delay";
}

TEST_F(RoundClockTest, TheRainStandsStillWhileAWinnerIsPending) {
  start_round(2);
  set(roundTimer, 99);
  for (int frame = 0; frame < 40; ++frame) bombRainStep();
  EXPECT_EQ(get(bombCount), 0u);
  EXPECT_EQ(get(skyBombStep), 0u);
  EXPECT_EQ(get(skyBombDelay), 0u);
}

TEST_F(RoundClockTest, ABrokenDropTableCannotWriteOffTheBoard) {
  start_round(2);
  set(skyBombStep, 0);
  // Byte 12 is the cell of entry 1, the first to be used from step 0. 0x100000 is the 1048576 in
  // the log line, far beyond the grid.
  poke<uint32_t>(skyBombDropTable.offset + 12, 0x100000);
  bombRainStep();
  EXPECT_EQ(get(bombCount), 0u);
  EXPECT_TRUE(logged("3 bomb rain: drop cell 1048576 is not on the board\n"));
}

}  // namespace
}  // namespace blastra::testing
