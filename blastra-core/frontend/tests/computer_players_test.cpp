// The front end's computer-player step outside games and the Skynet team
// fall-back.
#include <gtest/gtest.h>

#include "accessors.h"
#include "engine_memory.h"
#include "fake_front_end.h"

namespace blastra::testing {
namespace {

using namespace layout;

// The byte is the action key of player 0's computer group and holds the frame number modulo 4, so
// frame 8 gives 0 (released) and frames 9, 10 and 11 give 1, 2 and 3 (pressed).
TEST(ComputerPlayers, OutsideGamesAComputerPlayerPressesActionOnThreeFramesOfFour) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(1);
  ASSERT_FALSE(isGameActive());
  for (int frame = 0; frame < 8; ++frame) {
    set(playerCount, 1);
    set(controlCode, 0, kComputerCode);
    ASSERT_TRUE(isAIActiveForPlayer(0));
    front_end.RunFrames(1);
    EXPECT_EQ(peek<uint8_t>(aiKeys.offset + 5), get(frameNumber) % 4) << "frame " << get(frameNumber);
  }
}

TEST(ComputerPlayers, HumansHaveNoComputerStep) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // Four frames in a row cover all remainders modulo 4, so a step that ran for a human would show.
  for (int frame = 0; frame < 4; ++frame) {
    set(playerCount, 1);
    set(controlCode, 0, 0);
    front_end.RunFrames(1);
    EXPECT_EQ(peek<uint8_t>(aiKeys.offset + 5), 0);
  }
}

}  // namespace
}  // namespace blastra::testing
