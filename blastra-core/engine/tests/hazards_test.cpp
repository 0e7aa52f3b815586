/*
 * Puts player 0 on one cell with a flame, a falling wall, monsters or a bonus and checks what a
 * single step does to lives, bonuses, timers and sounds. The fixture clears that cell and sets the
 * player's position and cell offset to match, so each test adds just the danger or bonus it needs.
 * PickupTest reuses this for a table of bonus cases. Sounds are counted by how far the ring's
 * write index has moved.
 */
#include "bomb_table.h"
#include "hazards.h"
#include "pickup.h"
#include "players.h"
#include "round_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class HazardsTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    set(playerX, 0, 20 + 16 * 2);
    set(playerY, 0, 9 + 16 * 2);
    set(playerCell, 0, blockGrid.offset + cell_);
    set(itemGrid, cell_, 0);
    set(blockGrid, cell_, 0);
  }
  uint32_t sounds() const { return get(soundRingWrite); }
  // Row 3, column 3 in a grid with 32 cells a row: 99. As a member initialiser it is ready before
  // SetUp() uses it.
  const uint32_t cell_ = 3 * 32 + 3;
};

TEST_F(HazardsTest, AFlameCostsAnExtraLifeAndTheBonusesThatGoWithIt) {
  set(extraLives, 0, 2);
  set(pushBonus, 0, 1);
  set(rollersBonus, 0, 1);
  set(triBombBonus, 0, 1);
  set(bombRecord, 4, 1);
  // The bomb has to name player 0's record as its owner, as losing the remote control changes the
  // bombs of that player.
  poke<uint32_t>(bombAt(0) + bomb_info::owner, get(bombRecordOffset, 0));
  poke<uint32_t>(bombAt(0) + bomb_info::timer, 50);
  poke<uint16_t>(bombAt(0) + bomb_info::remote, 1);
  setDisease(0, 3, 100);
  set(itemGrid, cell_, 12);
  hazardStep(0);
  EXPECT_EQ(get(extraLives, 0), 1u);
  EXPECT_EQ(get(invincibilityTimer, 0), 100u);
  EXPECT_EQ(get(pushBonus, 0) + get(rollersBonus, 0) + get(triBombBonus, 0), 0u);
  EXPECT_EQ(get(bombRecord, 4), 0u) << "the remote control is gone";
  EXPECT_EQ(peek<uint16_t>(bombAt(0) + bomb_info::remote), 2) << "its bomb runs on its fuse";
  EXPECT_EQ(get(playerDisease, 0), 3) << "the disease stays";
  // The first hit left 100 frames of invincibility, so standing on in the flame costs nothing
  // more.
  hazardStep(0);
  EXPECT_EQ(get(extraLives, 0), 1u) << "invincible in the same flame";
}

TEST_F(HazardsTest, TheFallingWallKillsWhateverTheLivesButOnlyTakesTheJumpBonus) {
  set(extraLives, 0, 3);
  set(invincibilityTimer, 0, 500);
  set(blockGrid, cell_, 11);
  hazardStep(0);
  EXPECT_EQ(get(playerState, 0), 0u);

  set(playerState, 0, 1);
  set(jumpBonus, 0, 1);
  // The wall is still on the cell. This time the jump bonus is spent in place of the life and
  // starts a jump, which jumpState and jumpCounter show.
  hazardStep(0);
  EXPECT_EQ(get(playerState, 0), 1u);
  EXPECT_EQ(get(jumpState, 0), 3u);
  EXPECT_EQ(get(jumpCounter, 0), 32u);
}

TEST_F(HazardsTest, AJumpOverAFlameIsSafeButLandingInItIsNot) {
  set(jumpBonus, 0, 1);
  set(jumpState, 0, 2);
  set(jumpHeight, 0, 5);
  set(itemGrid, cell_, 30);
  hazardStep(0);
  EXPECT_EQ(get(playerState, 0), 1u);
  set(jumpHeight, 0, 0);
  hazardStep(0);
  EXPECT_EQ(get(jumpState, 0), 3u);
  EXPECT_EQ(get(playerState, 0), 0u) << "no extra life: the jump bonus and then the life";
}

TEST_F(HazardsTest, EachMonsterOnTheCellHits) {
  set(monsterCount, 6);
  for (uint32_t monster : {2u, 3u}) set(playerCell, monster, get(playerCell, 0));
  uint32_t before = sounds();
  monsterContactStep(0);
  EXPECT_EQ(get(playerState, 0), 0u);
  // Adding 28 before the subtraction keeps the unsigned difference right when the ring wraps: from
  // 26 to 2 gives 4. Two monsters with two entries a sound make 4.
  EXPECT_EQ((sounds() + 28 - before) % 28, 4u) << "the death sound once for each monster";
}

TEST_F(HazardsTest, ADyingPlayerStepsThroughItsFramesEveryEighthFrame) {
  set(playerState, 0, 0);
  int frames = 0;
  // From 65 to 128 there are eight multiples of 8, and the last one must bring the state to 16. A
  // quicker death gives a smaller number, and one that never ends leaves 0.
  for (uint32_t frame = 65; frame <= 128; ++frame) {
    set(frameNumber, frame);
    playerLoop();
    if (get(playerState, 0) == 16) {
      frames = static_cast<int>(frame);
      break;
    }
  }
  EXPECT_EQ(frames, 128);
}

// Powers of two, so that one case can own several bonuses at once.
enum Owned : uint32_t { kRemote = 1, kRollers = 2, kTriBomb = 4, kJump = 8 };

// The cell ends as 0 when the bonus is taken, 194 when it burns, or its old code when it is left
// alone. sounds counts whole sounds, not ring entries. The clock keeps one decimal digit in each
// hex digit, so 0x230 is 2:30.
struct PickupCase {
  const char* name;
  uint8_t code;
  int sounds;
  uint8_t cell_after;
  uint32_t owned = 0;      // bonuses the player already has
  uint16_t time = 0x230;   // the clock
  uint32_t height = 0;     // in the air with the jump bonus
};

class PickupTest : public HazardsTest, public ::testing::WithParamInterface<PickupCase> {};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const PickupCase& c, std::ostream* out) { *out << c.name; }

TEST_P(PickupTest, TakesOrBurnsTheBonus) {
  const PickupCase& c = GetParam();
  set(bombRecord, 0, 16);
  set(pushBonus, 0, 1);
  set(timeLeft, c.time);
  set(bombRecord, 4, (c.owned & kRemote) != 0 ? 1 : 0);
  set(rollersBonus, 0, (c.owned & kRollers) != 0 ? 1 : 0);
  set(triBombBonus, 0, (c.owned & kTriBomb) != 0 ? 1 : 0);
  set(jumpBonus, 0, (c.owned & kJump) != 0 ? 1 : 0);
  set(jumpHeight, 0, c.height);
  set(itemGrid, cell_, c.code);
  uint32_t before = sounds();
  pickupStep(0);
  EXPECT_EQ((sounds() + 28 - before) % 28, 2u * c.sounds);
  EXPECT_EQ(get(itemGrid, cell_), c.cell_after);
}

// The lambda turns the case names into test names, so they must be unique and made of letters,
// digits and underscores. A clock at zero must be written out as 0x000, since leaving the field
// out gives 2:30.
INSTANTIATE_TEST_SUITE_P(Bonuses, PickupTest,
                         ::testing::Values(PickupCase{"SixteenBombsBurnTheExtraBomb", 54, 2, 194},
                                           PickupCase{"ALongerFlameIsTaken", 64, 1, 0},
                                           PickupCase{"PushOwnedBurns", 114, 1, 194},
                                           PickupCase{"ClockIsTaken", 134, 1, 0},
                                           PickupCase{"FlamesAreNoBonus", 20, 0, 20},
                                           PickupCase{"JumpNeedsTheCentre", 193, 2, 0},
                                           PickupCase{"RemoteOwnedIsTakenAndBurns", 104, 2, 194, kRemote},
                                           PickupCase{"RollersOwnedBurn", 124, 1, 194, kRollers},
                                           PickupCase{"TriBombOwnedBurns", 144, 1, 194, kTriBomb},
                                           PickupCase{"JumpOwnedBurns", 193, 1, 194, kJump},
                                           PickupCase{"ClockAtZeroIsTakenAndBurns", 134, 2, 194, 0, 0x000},
                                           PickupCase{"ClockAtNineMinutesIsOnlyTaken", 134, 1, 0, 0, 0x912},
                                           PickupCase{"NothingIsTakenInTheAir", 54, 0, 54, kJump, 0x230, 5}),
                         [](const ::testing::TestParamInfo<PickupCase>& info) { return info.param.name; });

TEST_F(HazardsTest, BonusEffects) {
  set(itemGrid, cell_, 134);
  set(timeLeft, 0x230);
  pickupStep(0);
  // One minute is 0x100: 2:30 becomes 3:30. At nine minutes the digit has no room for another, so
  // the clock stays as it is.
  EXPECT_EQ(get(timeLeft), 0x330);
  EXPECT_EQ(get(hurryTicks), 2u);
  set(itemGrid, cell_, 134);
  set(timeLeft, 0x912);
  pickupStep(0);
  EXPECT_EQ(get(timeLeft), 0x912);

  set(frameNumber, 21);
  set(itemGrid, cell_, 74);
  pickupStep(0);
  // 21 modulo 16 is 5, and entry 5 of the disease table checked in image_test.cpp is 6.
  EXPECT_EQ(get(playerDisease, 0), 6) << "frame 21 gives the small flame";
  EXPECT_EQ(get(playerDisease, 1), 800);

  poke<uint32_t>(bombAt(3) + bomb_info::timer, 90);
  poke<uint16_t>(bombAt(3) + bomb_info::remote, 1);
  set(itemGrid, cell_, 154);
  pickupStep(0);
  // A fuse of 1 makes the bomb go off in the next bombUpdate().
  EXPECT_EQ(peek<uint32_t>(bombAt(3) + bomb_info::timer), 1u) << "the detonator";
  EXPECT_EQ(peek<uint32_t>(bombAt(4) + bomb_info::timer), 0u) << "free slots stay free";

  set(playerX, 0, get(playerX, 0) + 4);
  set(itemGrid, cell_, 193);
  pickupStep(0);
  EXPECT_EQ(get(itemGrid, cell_), 193) << "4 pixels off the centre";
  set(playerX, 0, get(playerX, 0) - 1);
  pickupStep(0);
  EXPECT_EQ(get(jumpRequest, 0), 1u);
}

}  // namespace
}  // namespace blastra::testing
