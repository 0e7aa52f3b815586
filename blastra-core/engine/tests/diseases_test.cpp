/*
 * Steps the disease and invincibility timers by hand and checks when they end and whom a sick
 * player infects. The fixture puts the slots on separate cells, so nobody is infected until a test
 * moves players together. playerDisease holds two values a slot, the disease at 2 * slot and its
 * remaining time at 2 * slot + 1.
 */
#include "diseases.h"
#include "engine_fixture.h"
#include "players.h"
#include "program.h"

namespace blastra::testing {
namespace {

using namespace layout;

class DiseasesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      set(playerState, slot, 1);
      set(playerCell, slot, blockGrid.offset + 40 + slot);
    }
  }
};

TEST_F(DiseasesTest, ADiseaseOf800FramesEndsOnThe801stTick) {
  setDisease(0, 3, 800);
  // The time reaches 0 on the 800th tick, but the disease is cleared only by the tick that finds
  // it at 0.
  for (int tick = 0; tick < 800; ++tick) diseaseStep();
  EXPECT_EQ(get(playerDisease, 0), 3);
  diseaseStep();
  EXPECT_EQ(get(playerDisease, 0), 0);
}

TEST_F(DiseasesTest, SickPlayersInfectThoseOnTheirCell) {
  setDisease(1, 4, 300);
  set(playerCell, 2, get(playerCell, 1));
  set(playerCell, 3, get(playerCell, 1));
  set(jumpState, 3, 2);
  set(playerCell, 4, get(playerCell, 1));
  set(playerState, 4, 16);
  diseaseStep();
  EXPECT_EQ(get(playerDisease, 4), 4) << "slot 2 caught it";
  // A caught disease starts with its full 800 frames, whatever the source has left.
  EXPECT_EQ(get(playerDisease, 5), 800);
  EXPECT_EQ(get(playerDisease, 3), 299) << "the source keeps its own time";
  EXPECT_EQ(get(playerDisease, 6), 0) << "a jumping slot is safe";
  EXPECT_EQ(get(playerDisease, 8), 0) << "a dead slot is not infected";
}

TEST_F(DiseasesTest, OnlySlotsOnTheSickSlotsCellAreInfected) {
  setDisease(2, 1, 50);
  set(playerCell, 0, get(playerCell, 2));
  set(playerCell, 5, get(playerCell, 2));
  diseaseStep();
  EXPECT_EQ(get(playerDisease, 0), 1);
  EXPECT_EQ(get(playerDisease, 10), 1);
  EXPECT_EQ(get(playerDisease, 12), 0) << "slot 6 stands elsewhere";
}

TEST_F(DiseasesTest, InvincibleSlotsBlinkUntilTheirTimeRunsOut) {
  set(invincibilityTimer, 3, 2);
  set(blinkHidden, 4, 1);
  invincibilityStep();
  EXPECT_EQ(get(invincibilityTimer, 3), 1u);
  EXPECT_EQ(get(blinkHidden, 3), 1u) << "the blink table starts with ones";
  EXPECT_EQ(get(blinkHidden, 4), 0u);
  invincibilityStep();
  // The timer goes 2, 1, 0. One more step must leave it at 0, as an unsigned value would wrap to a
  // huge time.
  invincibilityStep();
  EXPECT_EQ(get(invincibilityTimer, 3), 0u);
  EXPECT_EQ(get(blinkHidden, 3), 0u);
}

}  // namespace
}  // namespace blastra::testing
