// The two one-off steps of the frame loop: the Skynet team fall-back at the
// start of a game and the Christmas menu look on the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "accessors.h"
#include "christmas_menu.h"
#include "engine_memory.h"
#include "fake_front_end.h"
#include "heap_layout.h"
#include "skynet_teams.h"

namespace blastra::testing {
namespace {

using namespace layout;


// A running game of the given players (true: computer) in Skynet mode.
void start_skynet_game(const std::vector<bool>& computers) {
  set(teamModeSetting, 4);
  set(replayMode, kReplayModeOff);
  set(playerCount, computers.size());
  // Each slot gets its own code, 7 apart: a human in slot 2 gets 14, a computer player there
  // kComputerCode + 14.
  for (uint32_t slot = 0; slot < computers.size(); ++slot)
    set(controlCode, slot, computers[slot] ? kComputerCode + 7 * slot : 7 * slot);
  // Team 7 is a marker: a test that finds slot 0 still at 7 knows that the fall-back did not write
  // it.
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) set(playerTeam, slot, 7);
  set(gameMode, kGameModeRunning);
  set(gamePhase, kPhaseRunning);
  // Checks that the variables set above really add up to a running game, since the tests depend on
  // it.
  ASSERT_TRUE(isGameActive());
}

class SkynetTeams : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(front_end_.Start()); }
  FakeFrontEnd front_end_;
};

// Humans must end up in team 0 and computer players in team 1. Slots 4 to 7 hold no player here
// and are expected to lose the marker and become 0 too.
TEST_F(SkynetTeams, HumansAgainstComputerPlayers) {
  start_skynet_game({false, true, false, true});
  skynet_teams_reset();
  skynet_team_fallback();
  const uint32_t expected[] = {0, 1, 0, 1, 0, 0, 0, 0};
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(get(playerTeam, slot), expected[slot]) << slot;
}

// With computer players only there is nobody to play against, so each slot gets its own number as
// its team. The log is cleared first so that the line found comes from this call.
TEST_F(SkynetTeams, OneSidedGamesFallBackToEveryPlayerForItself) {
  start_skynet_game({true, true, true});
  skynet_teams_reset();
  front_end_.ClearLog();
  skynet_team_fallback();
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(get(playerTeam, slot), slot);
  EXPECT_TRUE(front_end_.Logged("skynet_team_mode without robots or humans: switching to normal team mode.\n"));
}

// The second call comes without a reset in between, so it must leave the hand-set team 5 alone
// instead of putting slot 0 back to 0.
TEST_F(SkynetTeams, OnlyTheStartOfAGameIsChecked) {
  start_skynet_game({false, true});
  skynet_teams_reset();
  skynet_team_fallback();
  set(playerTeam, 0, 5);
  skynet_team_fallback();
  EXPECT_EQ(get(playerTeam, 0), 5u) << "the game was already running";
}

// Tries team mode 1 first, then Skynet mode while a replay is playing. The marker must survive
// both.
TEST_F(SkynetTeams, OtherModesAndReplaysAreLeftAlone) {
  start_skynet_game({false, true});
  set(teamModeSetting, 1);
  skynet_teams_reset();
  skynet_team_fallback();
  EXPECT_EQ(get(playerTeam, 0), 7u);
  set(teamModeSetting, 4);
  set(replayMode, kReplayModePlaying);
  skynet_team_fallback();
  EXPECT_EQ(get(playerTeam, 0), 7u);
}

// Fixed dates, month first, that stand in for the local date so that the tests do not depend on
// the day they run.
LocalDate christmas_eve() { return {12, 24}; }
LocalDate late_november() { return {11, 30}; }

std::vector<uint8_t> menu_picture() {
  const uint8_t* picture = engine_memory() + heap.offset + heap_layout::menuPicture;
  return std::vector<uint8_t>(picture, picture + kChristmasPictureSize);
}

// The expected look is made by calling the paint function directly on buffers of the test's own.
// The core must then produce the same bytes in engine memory.
TEST(ChristmasMenu, InTheChristmasPeriodTheMenuGetsItsChristmasLook) {
  std::vector<uint8_t> palette(kChristmasPaletteSize);
  std::vector<uint8_t> picture(kChristmasPictureSize);
  christmas_menu_paint(palette.data(), picture.data());
  setLocalDateSource(christmas_eve);
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // Taken after the start but before the first frame, so the difference checked below shows that
  // the frame did the painting.
  const std::vector<uint8_t> before = menu_picture();
  front_end.RunFrames(1);
  // Put back before the checks, so that tests run later do not get this date.
  setLocalDateSource(nullptr);
  EXPECT_NE(before, picture);
  EXPECT_EQ(menu_picture(), picture);
  EXPECT_EQ(std::vector<uint8_t>(engine_memory() + menuPalette.offset,
                                 engine_memory() + menuPalette.offset + kChristmasPaletteSize),
            palette);
}

// The trees along the bottom are what the picture gains most there; their
// colour must be a green in the palette the menu is shown with.
TEST(ChristmasMenu, TheFirTreesAreGreen) {
  std::vector<uint8_t> palette(kChristmasPaletteSize);
  std::vector<uint8_t> picture(kChristmasPictureSize);
  christmas_menu_paint(palette.data(), picture.data());
  const uint8_t* original = engine_image() + heap.offset + heap_layout::menuPicture;
  std::map<uint8_t, int> added;
  // Starts below the first 170 rows of 320 pixels and counts, per new colour, the pixels that
  // differ from the engine image.
  for (uint32_t at = 170 * 320; at < kChristmasPictureSize; ++at) {
    if (picture[at] != original[at]) ++added[picture[at]];
  }
  ASSERT_FALSE(added.empty());
  const auto most = std::max_element(added.begin(), added.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // The palette holds red, green and blue as three bytes in a row, so colour 5 is at 15, 16 and
  // 17.
  const int red = palette[3 * most->first];
  const int green = palette[3 * most->first + 1];
  const int blue = palette[3 * most->first + 2];
  // The margin of 10 over both other parts rules out greys, whose three parts are nearly equal.
  EXPECT_GT(green, red + 10) << "colour " << int{most->first};
  EXPECT_GT(green, blue + 10) << "colour " << int{most->first};
}

// Runs two frames, one more than the look needs to appear in the period, and expects no byte of
// the picture to change.
TEST(ChristmasMenu, OutsideThePeriodTheMenuStaysAsItIs) {
  setLocalDateSource(late_november);
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  const std::vector<uint8_t> before = menu_picture();
  front_end.RunFrames(2);
  setLocalDateSource(nullptr);
  EXPECT_EQ(menu_picture(), before);
}

}  // namespace
}  // namespace blastra::testing
