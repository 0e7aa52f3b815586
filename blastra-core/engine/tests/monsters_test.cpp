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

TEST_F(MonstersTest, NoItemOverABomb) {
  set(itemGrid, cell_, 3);
  set(blockGrid, cell_, 11);
  monsterLoop();
  EXPECT_EQ(get(playerState, 2), 0u) << "crushed";
  EXPECT_EQ(get(itemGrid, cell_), 3);
}

}  // namespace
}  // namespace blastra::testing
