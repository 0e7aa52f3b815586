#include "engine_fixture.h"
#include "monsters.h"
#include "program.h"
#include "round_setup.h"

namespace blastra::testing {
namespace {

using namespace layout;

class MonstersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    set(playerCount, 2);
    set(monsterCount, 6);
    set(levelIndex, 0);
    roundSetup();
    set(playerX, 2, 84);
    set(playerY, 2, 73);
    set(playerCell, 2, blockGrid.offset + cell_);
    set(blockGrid, cell_, 0);
    set(itemGrid, cell_, 0);
    for (uint32_t slot = 3; slot < 8; ++slot) set(playerState, slot, 16);
  }
  const uint32_t cell_ = 5 * 32 + 5;
};

TEST_F(MonstersTest, ABlockedMonsterTurnsAfterItsCountdown) {
  for (uint32_t column = 4; column <= 6; ++column) {
    set(blockGrid, 4 * 32 + column, 1);
    set(blockGrid, 6 * 32 + column, 1);
  }
  set(blockGrid, 5 * 32 + 4, 1);
  set(blockGrid, 5 * 32 + 6, 1);
  set(monsterTurnTimer, 2, 15);
  set(monsterTurnIndex, 2, 8);
  set(playerMoving, 2, 0);
  set(frameNumber, 1);
  int ticks = 0;
  while (get(monsterTurnIndex, 2) == 8 && ticks < 40) {
    set(frameNumber, get(frameNumber) + 1);
    set(inputDir, 2, 0);  // walking into the wall below keeps it blocked
    monsterLoop();
    ++ticks;
  }
  EXPECT_EQ(ticks, 15);
  EXPECT_EQ(get(monsterTurnIndex, 2), 12u) << "the next entry of the turn table";
  EXPECT_EQ(get(monsterTurnTimer, 2), 15u);
}

TEST_F(MonstersTest, ASlowMonsterDecidesEveryFourthFrame) {
  set(bombRecord, 2 * 5 + 3, 2);
  set(monsterTurnTimer, 2, 2);
  set(playerMoving, 2, 0);
  set(frameNumber, 1);
  monsterLoop();
  EXPECT_EQ(get(monsterTurnTimer, 2), 2u);
  set(frameNumber, 4);
  monsterLoop();
  EXPECT_EQ(get(monsterTurnTimer, 2), 1u);
}

TEST_F(MonstersTest, AFlameTakesALifeThenTheMonsterAndLeavesAnItem) {
  set(extraLives, 2, 1);
  set(itemGrid, cell_, 12);
  monsterLoop();
  EXPECT_EQ(get(playerState, 2), 1u);
  EXPECT_EQ(get(invincibilityTimer, 2), 100u);
  set(invincibilityTimer, 2, 0);
  set(itemGrid, cell_, 12);
  set(monsterDropCounter, 14);
  set(frameNumber, 6);
  monsterLoop();
  EXPECT_EQ(get(playerState, 2), 0u);
  EXPECT_EQ(get(monsterDropCounter), 0u) << "14 + 1 + 2 reaches 16: the counter starts over";
  EXPECT_EQ(get(itemGrid, cell_), get(brickBonusTable, 16 + 2));
}

TEST_F(MonstersTest, AMonsterKilledInAQuakeLeavesNothing) {
  set(extraLives, 2, 0);
  set(itemGrid, cell_, 12);
  set(quakeFrames, 5);
  monsterLoop();
  EXPECT_EQ(get(playerState, 2), 0u);
  EXPECT_EQ(get(itemGrid, cell_), 0) << "the flame's cell is emptied, no bonus";
}

TEST_F(MonstersTest, AnEarlyTurnCutsTheCountdownOfAMovingMonster) {
  // r = frame + 4 * 2 + timer + index: 97 + 8 + 15 + 8 = 128, an early turn.
  const struct {
    uint32_t frame, timer_after, last_direction;
  } cases[] = {{97, 2, 0}, {98, 15, 8}};
  for (const auto& c : cases) {
    set(monsterTurnTimer, 2, 15);
    set(monsterTurnIndex, 2, 8);
    set(playerMoving, 2, 1);
    set(inputDir, 2, 8);
    set(lastDirection, 2, 0);
    set(frameNumber, c.frame);
    monsterLoop();
    EXPECT_EQ(get(monsterTurnTimer, 2), c.timer_after) << c.frame;
    EXPECT_EQ(get(lastDirection, 2), c.last_direction) << c.frame;
  }
}

TEST_F(MonstersTest, ABlockedMonsterStandsFacingItsLastDirection) {
  set(blockGrid, 5 * 32 + 6, 1);
  set(inputDir, 2, 8);
  set(lastDirection, 2, 16);
  set(playerMoving, 2, 0);
  set(frameNumber, 3);
  monsterLoop();
  EXPECT_EQ(get(playerX, 2), 84) << "the wall ahead";
  EXPECT_EQ(get(inputDir, 2), 0x80u | 16);
  EXPECT_EQ(get(playerSprite, 2), peek<uint16_t>(uint64_t{get(playerSpriteSet, 2)} + 16))
      << "its sprite is chosen again: standing, facing left";
}

TEST_F(MonstersTest, AMonsterWalkingIntoAFlameTurnsRoundInTheSameFrame) {
  set(playerX, 2, 92);
  set(blockGrid, 5 * 32 + 6, 0);
  set(itemGrid, 5 * 32 + 6, 12);
  set(inputDir, 2, 8);
  set(playerMoving, 2, 1);
  set(frameNumber, 3);
  monsterLoop();
  EXPECT_EQ(get(inputDir, 2), 16u) << "reversed";
  EXPECT_EQ(get(playerX, 2), 92) << "one pixel into the flame and one back";
  EXPECT_EQ(get(playerState, 2), 1u);
}

}  // namespace
}  // namespace blastra::testing
