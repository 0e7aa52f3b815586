/*
 * Checks what one action step does for a player: dropping a bomb, laying a line of them and
 * setting off remote bombs. Each test sets keys, diseases or bonuses in engine memory, runs
 * `actionStep` once per simulated frame and then reads the board, the stock and the bomb table.
 * The key state persists between steps until `press_bomb` changes it, so held and released frames
 * have to be played out in order.
 */
#include "bomb_actions.h"
#include "bomb_table.h"
#include "round_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class BombActionsTest : public RoundTest {
 protected:
  // The centre of cell (1, 1) is at (20, 9); four cells of 16 pixels further each way put player 0
  // on row 5, column 5, which is `cell_`. The stock is three bombs.
  void SetUp() override {
    RoundTest::SetUp();
    clear_board();
    set(bombsForbidden, 0);
    set(playerX, 0, 20 + 16 * 4);
    set(playerY, 0, 9 + 16 * 4);
    set(bombRecord, 0, 3);
  }
  void press_bomb(bool held) { set(inputAction, 0, held ? 1 : 0); }
  const uint32_t cell_ = 5 * 32 + 5;
};

TEST_F(BombActionsTest, TheBombKeyDropsABombOnTheFreeCell) {
  press_bomb(true);
  actionStep(0);
  // The item code comes from the stock before the drop: 3 gives 4. A line therefore goes on with 3
  // and 2 as the stock falls.
  EXPECT_EQ(get(itemGrid, cell_), 1 + (3 & 3));
  EXPECT_EQ(get(bombRecord, 0), 2u);
  EXPECT_EQ(get(bombCount), 1u);
  EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::timer), 210u);
  EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::cell), cell_);
  EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::owner), get(bombRecordOffset, 0));
  actionStep(0);
  EXPECT_EQ(get(bombCount), 1u) << "the cell is taken now";
}

TEST_F(BombActionsTest, NoBombDuringTheStartFreezeOrAWinnerCountdown) {
  press_bomb(true);
  set(bombsForbidden, 2);
  // The step itself counts the freeze down, even though the key drops nothing.
  actionStep(0);
  EXPECT_EQ(get(bombsForbidden), 1u);
  set(bombsForbidden, 0);
  set(roundTimer, 99);
  actionStep(0);
  EXPECT_EQ(get(bombCount), 0u);
}

TEST_F(BombActionsTest, DiseasesDecideWithoutTheKey) {
  setDisease(0, 5, 100);
  press_bomb(true);
  actionStep(0);
  EXPECT_EQ(get(bombCount), 0u) << "constipation";
  setDisease(0, 3, 100);
  press_bomb(false);
  actionStep(0);
  EXPECT_EQ(get(bombCount), 1u) << "diarrhoea";
  setDisease(0, 6, 100);
  set(playerX, 0, get(playerX, 0) + 16);
  press_bomb(true);
  actionStep(0);
  EXPECT_EQ(peek<uint16_t>(bombAt(1) + bomb_info::flame), 1) << "the small flame";
}

// A press on the very next step sets the tap counter back to 0. Two released steps then place the
// new press on the third step, the earliest that lays the line.
TEST_F(BombActionsTest, ATriBombLineNeedsTheKeyAgain3To20FramesLater) {
  set(triBombBonus, 0, 1);
  set(inputDir, 0, 8);
  press_bomb(true);
  actionStep(0);
  actionStep(0);
  EXPECT_EQ(get(bombCount), 1u) << "pressed again at once: no line";
  EXPECT_EQ(get(bombTapCounter, 0), 0u);
  press_bomb(false);
  actionStep(0);
  actionStep(0);
  press_bomb(true);
  actionStep(0);
  EXPECT_EQ(get(bombCount), 3u) << "the stock of three is laid out to the right";
  EXPECT_EQ(get(itemGrid, cell_ + 1), 3);
  EXPECT_EQ(get(itemGrid, cell_ + 2), 2);
  EXPECT_EQ(get(triBombSoundFlag), 0) << "its sound was posted";
}

TEST_F(BombActionsTest, ATriBombLineStopsAtTheFirstObstacle) {
  const struct {
    const char* name;
    uint32_t block_cell, item_cell;
    uint32_t bombs;
  } cases[] = {
      {"a brick two cells on", cell_ + 2, 0, 2},
      {"a bonus next to the first bomb", 0, cell_ + 2, 2},
      {"a wall right ahead", cell_ + 1, 0, 1},
  };
  for (const auto& c : cases) {
    clear_board();
    // The bomb count is the 4 bytes right before the bomb slots, so one fill clears both. Without
    // it the bombs of the previous case would be counted again.
    fill_bytes(bombCount.offset, 0, 4 + kBombSlots * kBombInfoSize);
    set(bombRecord, 0, 3);
    set(triBombBonus, 0, 1);
    set(bombTapCounter, 0, 0);
    // Cell 0 stands for no obstacle of that kind.
    if (c.block_cell != 0) set(blockGrid, c.block_cell, 1);
    if (c.item_cell != 0) set(itemGrid, c.item_cell, 54);
    set(inputDir, 0, 8);
    press_bomb(true);
    actionStep(0);
    press_bomb(false);
    actionStep(0);
    actionStep(0);
    actionStep(0);
    press_bomb(true);
    actionStep(0);
    EXPECT_EQ(get(bombCount), c.bombs) << c.name;
    EXPECT_EQ(get(bombRecord, 0), 3 - c.bombs) << c.name << ": the rest stays in stock";
  }
}

// A bomb dropped while entry 4 of the player's record is set waits for the remote. The second
// action key clears its hold and cuts the timer to 1 instead of removing the bomb at once.
TEST_F(BombActionsTest, TheRemoteSetsOffTheHeldBombs) {
  set(bombRecord, 4, 1);
  press_bomb(true);
  actionStep(0);
  EXPECT_EQ(peek<uint16_t>(bombAt(0) + bomb_info::remote), 1);
  press_bomb(false);
  set(inputAction, 1, 1);
  actionStep(0);
  EXPECT_EQ(peek<uint16_t>(bombAt(0) + bomb_info::remote), 0);
  EXPECT_EQ(peek<uint32_t>(bombAt(0) + bomb_info::timer), 1u);
}

}  // namespace
}  // namespace blastra::testing
