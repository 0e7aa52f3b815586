/*
 * Checks the screens shown after a round by drawing them into screenBuffer and counting pixels.
 * The fixture runs the cold start first, so the pictures are in the heap when drawMedalTable and
 * drawWinners are called. Victories, winner and teams are then written straight into engine
 * memory. winnerSlot counts in steps of 4, so 8 means slot 2.
 */
#include "engine_fixture.h"
#include "heap_layout.h"
#include "program.h"
#include "results_screens.h"

namespace blastra::testing {
namespace {

using namespace layout;

class ResultsScreensTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    for (uint32_t slot = 0; slot < 8; ++slot) poke<uint32_t>(blockDrawList.offset + 4 * slot, 0x87616161);
  }
  // Pixels of the medal place k of slot `slot`'s row that differ from the
  // background picture.
  int medal_ink(uint32_t slot, uint32_t k) const {
    // Medal places are 23 pixels apart and 22 wide, which keeps neighbours out of the count.
    // Screen and background share the same 320-pixel layout, so one offset serves both.
    uint32_t row = get(medalRowsSelfie, slot) + 23 * k;
    int ink = 0;
    for (uint32_t y = 0; y < 22; ++y) {
      for (uint32_t x = 0; x < 22; ++x) {
        uint32_t at = row + y * 320 + x;
        ink += get(screenBuffer, at) != get(heap, heap_layout::medalBackgrounds[0] + at);
      }
    }
    return ink;
  }
};

TEST_F(ResultsScreensTest, TheMedalTableShowsUpToFiveMedalsAndBlinksTheNewest) {
  set(resultsVictories, 2, 3);
  set(resultsVictories, 5, 9);
  set(winnerSlot, 8);
  set(medalBlink, 0);
  drawMedalTable();
  // Three victories fill places 0 to 2, so place 2 holds the newest medal and place 3 must still
  // be bare background.
  EXPECT_GT(medal_ink(2, 2), 0);
  EXPECT_EQ(medal_ink(2, 3), 0);
  EXPECT_GT(medal_ink(5, 4), 0) << "at most five";
  EXPECT_EQ(medal_ink(5, 5), 0);
  set(medalBlink, 1);
  drawMedalTable();
  EXPECT_EQ(medal_ink(2, 2), 0) << "the winner's newest medal blinks";
  EXPECT_GT(medal_ink(5, 4), 0);
}

TEST_F(ResultsScreensTest, NamesAreWrittenInTheirRowColours) {
  drawMedalTable();
  uint32_t name = get(nameRowsSelfie, 7);
  int ink = 0;
  for (uint32_t y = 0; y < 6; ++y) {
    for (uint32_t x = 0; x < 24; ++x) ink += get(screenBuffer, name + y * 320 + x) == 144;
  }
  EXPECT_GT(ink, 0) << "slot 7 in the last colour of the table";
}

TEST_F(ResultsScreensTest, TheWinnersStandSideBySide) {
  set(playerCount, 4);
  // Slots 0 and 1 form team 0, slots 2 and 3 team 1. The winner is slot 2, so both members of team
  // 1 are to be drawn.
  for (uint32_t slot = 0; slot < 4; ++slot) set(playerTeam, slot, slot / 2);
  set(winnerSlot, 8);
  const uint32_t sheet = heap_layout::playerSheetEven;
  for (uint32_t frame = 0; frame < 4; ++frame) poke<uint32_t>(resultsSnapshot.offset + 4 * frame, sheet);
  set(resultsSnapshot, 16, 23);
  set(resultsSnapshot, 17, 23);
  clear_area(screenBuffer);
  drawWinners();
  int left = 0, right = 0, beyond = 0;
  for (uint32_t y = 57; y < 80; ++y) {
    // Looks down one column, 11 pixels into a figure 23 wide, over the 23 rows from y 57. Two
    // places of 24 pixels from x 136 end at 184, evenly around the screen's middle at 160.
    left += get(screenBuffer, y * 320 + 136 + 11) != 0;
    right += get(screenBuffer, y * 320 + 160 + 11) != 0;
    beyond += get(screenBuffer, y * 320 + 184 + 11) != 0;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_EQ(beyond, 0) << "two members, 24 pixels apart from x 136";
}

}  // namespace
}  // namespace blastra::testing
