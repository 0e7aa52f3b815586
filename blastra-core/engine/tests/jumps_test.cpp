#include <vector>

#include "jumps.h"
#include "round_drawing.h"
#include "round_fixture.h"
#include "running_round.h"
#include "sprite_layout.h"

namespace blastra::testing {
namespace {

using namespace layout;

class JumpsTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    clear_board();
    place(0, 84, 73);
    set(jumpBonus, 0, 1);
  }
  void place(uint32_t slot, uint16_t x, uint16_t y) {
    set(playerX, slot, x);
    set(playerY, slot, y);
    set(playerCell, slot, blockGrid.offset + ((y + 14u) >> 4) * 32 + ((x + 3u) >> 4));
  }
  // Presses the jump key facing `direction`, held or released.
  void press_jump(uint32_t direction, bool held) {
    set(inputDir, 0, held ? direction : direction | 0x80);
    set(inputAction, 2, 1);
    jumpStart(0);
  }
  uint16_t last_sound() const {
    uint32_t at = (get(soundRingWrite) + 26) % 28;
    return peek<uint16_t>(soundRing.offset + at);
  }
};

TEST_F(JumpsTest, EachStepTakesItsHeightStateAndMoveFromTheCounter) {
  const struct {
    uint32_t state, counter, limit;
    uint32_t height, counter_after, state_after, request, moved;
  } cases[] = {
      {1, 64, 17, 0, 63, 1, 0, 0},   // crouched before the hop
      {1, 53, 17, 0, 52, 1, 0, 0},   // taking off
      {1, 40, 17, 15, 39, 1, 0, 0},  // hop height
      {1, 1, 17, 0, 0, 0, 0, 0},     // the hop ends
      {2, 50, 17, 0, 49, 2, 0, 0},   // in the air but not moving yet
      {2, 49, 17, 0, 48, 2, 0, 1},   // the first moving step
      {2, 33, 17, 14, 32, 2, 0, 1},  // the top of the jump
      {2, 18, 17, 3, 17, 2, 0, 1},   // the last moving step
      {2, 17, 17, 2, 16, 2, 0, 0},
      {2, 25, 20, 10, 24, 2, 0, 1},   // a shortened landing still moves above its limit
      {2, 20, 20, 5, 19, 2, 0, 0},   // and stops below it
      {3, 32, 17, 12, 31, 3, 0, 0},  // thrown off
      {3, 10, 17, 8, 9, 3, 0, 0},
      {3, 1, 17, 0, 0, 3, 2, 0},     // the fall ends: take the bonus away
      {3, 0, 17, 0, 0, 3, 0, 0},     // already ended: unchanged
      {0, 0, 17, 0, 0, 0, 0, 0},     // owning the bonus, not jumping
  };
  for (const auto& c : cases) {
    place(0, 84, 73);
    set(inputDir, 0, 0x80 | 8);
    set(jumpState, 0, c.state);
    set(jumpCounter, 0, c.counter);
    set(jumpMoveLimit, 0, c.limit);
    set(jumpRequest, 0, 0);
    set(jumpHeight, 0, 99);
    jumpSteps(0);
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " counter " << c.counter);
    EXPECT_EQ(get(jumpHeight, 0), c.height);
    EXPECT_EQ(get(jumpScreenOffset, 0), c.height * 320);
    EXPECT_EQ(get(jumpCounter, 0), c.counter_after);
    EXPECT_EQ(get(jumpState, 0), c.state_after);
    EXPECT_EQ(get(jumpRequest, 0), c.request);
    EXPECT_EQ(get(playerX, 0), 84 + c.moved);
  }
}

TEST_F(JumpsTest, RollersAndTheFastDiseaseAddSteps) {
  const struct {
    uint32_t rollers;
    uint16_t disease;
    uint32_t steps;
  } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 3}, {0, 2, 1}};
  for (const auto& c : cases) {
    set(rollersBonus, 0, c.rollers);
    set(playerDisease, 0, c.disease);
    set(jumpState, 0, 1);
    set(jumpCounter, 0, 64);
    jumpSteps(0);
    EXPECT_EQ(get(jumpCounter, 0), 64 - c.steps) << "rollers " << c.rollers << " disease " << c.disease;
  }
  set(jumpBonus, 0, 0);
  set(jumpCounter, 0, 64);
  jumpSteps(0);
  EXPECT_EQ(get(jumpCounter, 0), 64u) << "only owners of the bonus take jump steps";
}

TEST_F(JumpsTest, AJumpCoversTwoCellsOnSteps16To47) {
  set(blockGrid, cell(5, 6), 2);
  press_jump(8, true);
  EXPECT_EQ(get(jumpState, 0), 2u);
  EXPECT_EQ(last_sound(), 0x70 | 10 | (32 << 8));
  std::vector<int> moving_steps;
  for (int step = 1; step <= 64; ++step) {
    uint16_t before = get(playerX, 0);
    jumpSteps(0);
    if (get(playerX, 0) != before) moving_steps.push_back(step);
  }
  ASSERT_EQ(moving_steps.size(), 32u);
  EXPECT_EQ(moving_steps.front(), 16);
  EXPECT_EQ(moving_steps.back(), 47);
  EXPECT_EQ(get(playerX, 0), 116) << "over the brick onto the centre of column 7";
  EXPECT_EQ(get(playerCell, 0), blockGrid.offset + cell(5, 7));
  EXPECT_EQ(get(jumpState, 0), 0u);
}

TEST_F(JumpsTest, TheWayAheadDecidesBetweenJumpHopAndNothing) {
  const struct {
    const char* name;
    uint16_t x, y;
    uint32_t direction;
    bool held;
    std::vector<uint32_t> blocks;
    uint32_t state, counter, limit;
  } cases[] = {
      {"free way", 84, 73, 8, true, {}, 2, 64, 17},
      {"over a brick", 84, 73, 8, true, {cell(5, 6)}, 2, 64, 17},
      {"landing blocked", 84, 73, 8, true, {cell(5, 7)}, 1, 64, 0},
      {"down from row 10", 84, 153, 0, true, {}, 1, 64, 0},
      {"up from row 1", 84, 9, 24, true, {}, 1, 64, 0},
      {"upwards", 84, 73, 24, true, {}, 2, 64, 17},
      {"off centre before a brick, key held", 86, 73, 8, true, {cell(5, 6)}, 0, 0, 0},
      {"off centre before a brick, key released", 86, 73, 8, false, {cell(5, 6)}, 1, 64, 0},
      {"short landing before a wall", 86, 73, 8, true, {cell(5, 8)}, 2, 64, 19},
      {"behind the centre before a wall", 82, 73, 8, true, {cell(5, 8)}, 2, 64, 17},
      {"past the centre, nothing behind", 86, 73, 8, true, {}, 2, 64, 17},
      {"leaning into a blocked row", 84, 75, 8, true, {cell(6, 7)}, 0, 0, 0},
      {"leaning into a free row", 84, 75, 8, true, {cell(4, 7)}, 2, 64, 17},
      {"leaning left, up the column", 82, 73, 24, true, {cell(3, 4)}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    clear_board();
    for (uint32_t block : c.blocks) set(blockGrid, block, 1);
    place(0, c.x, c.y);
    set(jumpState, 0, 0);
    set(jumpMoveLimit, 0, 0);
    set(soundRingWrite, 0);
    press_jump(c.direction, c.held);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get(jumpState, 0), c.state);
    EXPECT_EQ(get(jumpCounter, 0), c.counter);
    EXPECT_EQ(get(jumpMoveLimit, 0), c.limit);
    EXPECT_EQ(get(soundRingWrite), 2u) << "the jump sound whatever the outcome";
  }
}

TEST_F(JumpsTest, AShortLandingEndsOnTheLandingCellsCentre) {
  set(blockGrid, cell(5, 8), 1);
  place(0, 86, 73);
  press_jump(8, true);
  for (int step = 0; step < 64; ++step) jumpSteps(0);
  EXPECT_EQ(get(playerX, 0), 116);
}

TEST_F(JumpsTest, NoJumpWithoutTheKeyTheBonusOrWhileJumping) {
  set(inputDir, 0, 8);
  jumpStart(0);
  EXPECT_EQ(get(jumpState, 0), 0u) << "key not pressed";
  set(inputAction, 2, 1);
  set(jumpBonus, 0, 0);
  jumpStart(0);
  EXPECT_EQ(get(jumpState, 0), 0u) << "no bonus";
  set(jumpBonus, 0, 1);
  set(jumpState, 0, 1);
  set(jumpCounter, 0, 30);
  jumpStart(0);
  EXPECT_EQ(get(jumpCounter, 0), 30u) << "already hopping";
  EXPECT_EQ(get(soundRingWrite), 0u);
}

TEST_F(JumpsTest, MarksFollowTheHeightAndTheFall) {
  const struct {
    uint32_t state, height, counter, code;
  } cases[] = {
      {0, 0, 0, 1},   {1, 5, 40, 1},  {1, 6, 40, 2},  {2, 11, 30, 2}, {1, 12, 30, 3}, {1, 22, 30, 3},
      {3, 9, 32, 4},  {3, 9, 28, 4},  {3, 9, 27, 5},  {3, 9, 25, 5},  {3, 9, 22, 6},  {3, 9, 19, 7},
      {3, 9, 17, 8},  {3, 9, 15, 9},  {3, 9, 12, 10}, {3, 9, 9, 11},  {3, 9, 8, 12},  {3, 9, 6, 12},
      {3, 9, 5, 13},  {3, 0, 0, 13},
  };
  for (const auto& c : cases) {
    set(jumpState, 0, c.state);
    set(jumpHeight, 0, c.height);
    set(jumpCounter, 0, c.counter);
    mountMarks();
    EXPECT_EQ(get(jumpShadowSizes), c.code) << "state " << c.state << " height " << c.height << " counter "
                                            << c.counter;
    uint16_t position = c.code >= 4 ? sprite_layout::fallingPosition(84, 73) : sprite_layout::shadowPosition(84, 73);
    EXPECT_EQ(get(jumpShadowPos, 0), position);
  }
  set(jumpState, 0, 0);
  set(jumpBonus, 3, 1);
  set(jumpState, 3, 2);
  set(jumpHeight, 3, 13);
  set(jumpBonus, 5, 0);
  set(jumpState, 5, 2);
  mountMarks();
  EXPECT_EQ(get(jumpShadowSizes), 1u | 3u << 12) << "packed by slot; slots without the bonus have none";
}

// Through the running round: the bonus is picked up, handed over after the
// start freeze, the player hops, then jumps, is thrown off by a flame and
// walks on without the bonus.
class JumpRoundTest : public JumpsTest {
 protected:
  void SetUp() override {
    JumpsTest::SetUp();
    set(jumpBonus, 0, 0);
    set(controlCode, 0, 0);
    set(controlCode, 1, 7);
    place(1, 244, 169);
  }
  void keys(std::vector<uint32_t> held) {
    fill_bytes(humanKeys.offset, 0, 7);
    for (uint32_t key : held) poke<uint8_t>(humanKeys.offset + key, 1);
  }
  void frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      set(frameNumber, get(frameNumber) + 1);
      runningRoundStep();
    }
  }
};

TEST_F(JumpRoundTest, APlayerWithTheJumpBonusKeepsPlayingAndJumps) {
  set(itemGrid, cell(5, 5), 193);
  frames(1);
  EXPECT_EQ(get(itemGrid, cell(5, 5)), 0) << "taken";
  frames(120);
  ASSERT_EQ(get(jumpBonus, 0), 1u) << "handed over after the start freeze";
  EXPECT_EQ(get(jumpState, 0), 0u) << "the hop that came with it is over";

  keys({1});
  frames(16);
  EXPECT_EQ(get(playerX, 0), 100) << "walks while owning the bonus";

  keys({1, 6});
  frames(1);
  ASSERT_EQ(get(jumpState, 0), 2u);
  EXPECT_EQ(get(playerX, 0), 101);
  keys({2});
  frames(64);
  EXPECT_EQ(get(jumpState, 0), 0u);
  EXPECT_EQ(get(playerX, 0), 133) << "two cells; the held left key did not move it in the air";
  frames(1);
  EXPECT_EQ(get(playerX, 0), 132) << "on the ground the keys count again";

  set(itemGrid, cell(5, 8), 5);
  keys({});
  frames(1);
  EXPECT_EQ(get(jumpState, 0), 3u) << "a flame throws it off";
  EXPECT_EQ(get(playerState, 0), 1u) << "the extra life of the bonus took the hit";
  set(itemGrid, cell(5, 8), 0);
  frames(33);
  EXPECT_EQ(get(jumpBonus, 0), 0u) << "taken away after the fall";
  keys({2});
  frames(2);
  EXPECT_EQ(get(playerX, 0), 130);
}

TEST_F(JumpRoundTest, ARiderIsDrawnInTheOrderOfItsShadow) {
  set(jumpBonus, 0, 1);
  set(jumpState, 0, 1);
  set(jumpCounter, 0, 61);
  set(inputDir, 0, 0x80);
  place(0, 100, 80);
  place(1, 100, 79);
  set(bombsForbidden, 0);
  frames(1);
  ASSERT_EQ(get(jumpShadowSizes) & 15, 1u);
  // Each sprite painted in a colour of its own over its real place and size.
  constexpr uint32_t kScratch = 0x119400;
  for (uint32_t slot = 0; slot < 2; ++slot) {
    uint32_t record = playerSprites.offset + 9 * slot;
    uint32_t picture = kScratch + 40 * slot;
    for (uint32_t row = 0; row < 40; ++row) fill_bytes(heap.offset + picture + 320 * row, 21 + slot, 32);
    poke<uint32_t>(record, picture);
  }
  clear_area(screenBuffer);
  drawRound();
  EXPECT_EQ(get(screenBuffer, 320 * 101 + 110), 22)
      << "the standing player is drawn over the rider whose sprite reaches lower but whose shadow lies higher";
  EXPECT_EQ(get(screenBuffer, 320 * 102 + 110), 21) << "the rider's lowest row";
}

}  // namespace
}  // namespace blastra::testing
