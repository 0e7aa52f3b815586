/*
 * Checks how a frame of a running round is put together, partly through drawRound and partly
 * through the single blits. The fixture empties the screen, turns the clock digits off and hides
 * the player sprites, so that what a test finds on the screen is mostly its own doing. Tests paint
 * small pictures into the heap, fill in sprite records or draw lists, draw, and read pixels back.
 * Screen and heap pictures both have rows of 320 bytes, so a place is y * 320 + x. Drawing
 * consumes the sprite records, which must be written again before another drawRound.
 */
#include "blits.h"
#include "engine_fixture.h"
#include "heap_layout.h"
#include "program.h"
#include "round_drawing.h"

namespace blastra::testing {
namespace {

using namespace layout;
namespace pictures = heap_layout;

// A free stretch of the heap for the test's own pictures.
constexpr uint32_t kScratch = 0x119400;

class RoundDrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    program();
    clear_area(screenBuffer);
    set(timeLeft, 0x8000);
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) hide(slot);
  }
  // A sheet value of 666 marks a slot without a sprite.
  void hide(uint32_t slot) { poke<uint32_t>(playerSprites.offset + 9 * slot, 666); }
  // Writes one 9-byte record: the picture's heap offset in 4 bytes, the screen place in 2, then
  // rows and width in one byte each and a last byte set to 0.
  void sprite(uint32_t slot, uint32_t sheet, uint16_t screen, uint8_t rows, uint8_t width) {
    uint32_t at = playerSprites.offset + 9 * slot;
    poke<uint32_t>(at, sheet);
    poke<uint16_t>(at + 4, screen);
    poke<uint8_t>(at + 6, rows);
    poke<uint8_t>(at + 7, width);
    poke<uint8_t>(at + 8, 0);
  }
  // Moves down 320 bytes per row, so pictures painted side by side, such as at kScratch and
  // kScratch + 8, do not overlap as long as the left one is at most 8 wide.
  void paint(uint32_t heap_offset, uint32_t width, uint32_t rows, uint8_t colour) {
    for (uint32_t row = 0; row < rows; ++row) fill_bytes(heap.offset + heap_offset + row * 320, colour, width);
  }
  uint8_t screen(uint32_t x, uint32_t y) const { return get(screenBuffer, y * 320 + x); }
};

TEST_F(RoundDrawingTest, ASpriteEndsAtARowStartingWith248) {
  paint(kScratch, 4, 10, 9);
  // The first byte of row 5 is the end mark, so of the ten rows asked for only rows 100 to 104 of
  // the screen are drawn.
  poke<uint8_t>(heap.offset + kScratch + 5 * 320, 248);
  blitSprite(kScratch, 100 * 320 + 10, 4, 10, false);
  EXPECT_EQ(screen(10, 104), 9);
  EXPECT_EQ(screen(10, 105), 0) << "five rows drawn";
  // Three rows end before the mark. With the flash on, the painted 9 comes out as 255.
  blitSprite(kScratch, 50 * 320 + 10, 4, 3, true);
  EXPECT_EQ(screen(11, 52), 255) << "flash";
  EXPECT_EQ(screen(11, 53), 0);
}

TEST_F(RoundDrawingTest, LowerSlotsAreDrawnFirstOnTheSameRow) {
  paint(kScratch, 8, 8, 21);
  paint(kScratch + 8, 8, 8, 22);
  sprite(2, kScratch, 100 * 320 + 50, 8, 8);
  sprite(5, kScratch + 8, 100 * 320 + 50, 8, 8);
  drawRound();
  EXPECT_EQ(screen(50, 100), 22) << "slot 5 ends on top";
  sprite(2, kScratch, 100 * 320 + 50, 8, 8);
  // Slot 5 now starts at x 30 and is 30 wide, so it still covers x 50, where slot 2 lies. Its
  // place is smaller by 20, yet it has to be drawn after slot 2.
  sprite(5, kScratch + 8, 100 * 320 + 50 - 20, 8, 30);
  paint(kScratch + 8, 30, 8, 22);
  drawRound();
  EXPECT_EQ(screen(50, 100), 22) << "up to 27 to the left still comes later";
  // With a difference of ten rows the higher sprite goes first, whatever its slot. The two do not
  // overlap here: one covers rows 100 to 107, the other 110 to 117.
  sprite(2, kScratch, 110 * 320 + 50, 8, 8);
  sprite(5, kScratch + 8, 100 * 320 + 50, 8, 8);
  clear_area(screenBuffer);
  drawRound();
  EXPECT_EQ(screen(50, 107), 22);
  EXPECT_EQ(screen(50, 110), 21);
  // 0xFFFF in the place field marks a record as drawn, so the search for the next sprite passes it
  // by.
  EXPECT_EQ(peek<uint16_t>(playerSprites.offset + 9 * 2 + 4), 0xFFFF) << "records are consumed";
}

TEST_F(RoundDrawingTest, ClockDigitsAndColonFollowTheirBits) {
  set(timeLeft, 0x0159);
  drawRound();
  int ink = 0;
  // Column 290 crosses the colon between the minute and the seconds.
  for (uint32_t y = 183; y < 199; ++y) ink += screen(290, y) != 0;
  EXPECT_GT(ink, 0) << "the colon";
  clear_area(screenBuffer);
  set(timeLeft, 0x4159);
  drawRound();
  ink = 0;
  for (uint32_t y = 183; y < 199; ++y) ink += screen(290, y) != 0;
  EXPECT_EQ(ink, 0);
  clear_area(screenBuffer);
  set(timeLeft, 0x8159);
  drawRound();
  for (uint32_t x = 277; x < 318; ++x) ASSERT_EQ(screen(x, 190), 0);
}

TEST_F(RoundDrawingTest, TheWideItemIsDrawnByTheSecondPass) {
  // A draw list starts with its count, followed by pairs of picture offset and screen place: here
  // two items, the jump bonus at (100, 50) and picture 16 at (100, 80).
  const uint16_t list[] = {2, pictures::itemJumpBonus, 50 * 320 + 100, 16, 80 * 320 + 100};
  for (uint32_t i = 0; i < 5; ++i) poke<uint16_t>(itemDrawList.offset + 2 * i, list[i]);
  drawRound();
  // Row 5 of the 22-pixel piece, keyed, 3 pixels to the left of its place.
  int drawn = 0;
  for (uint32_t x = 0; x < 22; ++x) {
    uint8_t source = get(heap, pictures::itemSheet + pictures::itemJumpBonus + 5 * 320 + x);
    // Colour 0 is see-through, so these pixels say nothing about the drawing.
    if (source == 0) continue;
    EXPECT_EQ(screen(97 + x, 55), source) << x;
    ++drawn;
  }
  // More than 16 pixels in one row cannot come from an ordinary 16-pixel item, so this proves that
  // the wide piece was drawn. It covers x 97 to 118, and the columns on both sides stay empty.
  EXPECT_GT(drawn, 16);
  EXPECT_EQ(screen(96, 55), 0);
  EXPECT_EQ(screen(119, 55), 0);
}

TEST_F(RoundDrawingTest, APausedRoundShowsThePauseSign) {
  set(pauseState, 4);
  drawRound();
  int sign = 0;
  for (uint32_t x = 136; x < 182; ++x) sign += screen(x, 100) != 0;
  EXPECT_GT(sign, 0);
}

TEST_F(RoundDrawingTest, TheShadedPanelDarkensAndLightensTheScreen) {
  fill_bytes(screenBuffer.offset, 70, 320 * 50);
  // A panel of zeros leaves the screen as it is. The three pixels set next try the other cases on
  // a floor of 70: 1 darkens it to 43, 156 lightens it to 156, and 40 simply replaces it.
  paint(kScratch, 78, 43, 0);
  poke<uint8_t>(heap.offset + kScratch, 1);
  poke<uint8_t>(heap.offset + kScratch + 1, 156);
  poke<uint8_t>(heap.offset + kScratch + 2, 40);
  blitShaded(kScratch, 8);
  EXPECT_EQ(screen(8, 0), 63 - 20);
  EXPECT_EQ(screen(9, 0), 63 + 93);
  EXPECT_EQ(screen(10, 0), 40);
  EXPECT_EQ(screen(11, 0), 70);
}

TEST_F(RoundDrawingTest, ASlotWithNoSpriteIsConsumedButNotDrawn) {
  paint(kScratch, 8, 8, 21);
  paint(kScratch + 8, 8, 8, 22);
  sprite(1, 666, 100 * 320 + 50, 8, 8);  // the lowest key: chosen first
  sprite(3, kScratch, 110 * 320 + 50, 8, 8);
  sprite(6, kScratch + 8, 120 * 320 + 50, 8, 8);
  // The hidden slot has the smallest place and is picked first. Drawing must go on after it, or
  // slots 3 and 6 would be missing.
  drawRound();
  EXPECT_EQ(screen(50, 100), 0) << "nothing drawn for the slot without a sprite";
  EXPECT_EQ(screen(50, 110), 21);
  EXPECT_EQ(screen(50, 120), 22);
  EXPECT_EQ(peek<uint16_t>(playerSprites.offset + 9 * 1 + 4), 0xFFFF) << "but its record is consumed";
}

TEST_F(RoundDrawingTest, ABurningBonusIsDrawnBigAndUpLeftOfItsCell) {
  const uint16_t list[] = {1, pictures::itemBurningBonus + 32 * 2, 100 * 320 + 100};
  for (uint32_t i = 0; i < 3; ++i) poke<uint16_t>(itemDrawList.offset + 2 * i, list[i]);
  drawRound();
  // Its 31 x 27 box starts 11 rows up and 6 pixels left of the cell.
  int inside = 0;
  int outside = 0;
  for (uint32_t y = 80; y < 130; ++y) {
    for (uint32_t x = 80; x < 140; ++x) {
      // From the cell at (100, 100) the box runs from x 94 to 124 and from y 89 to 115. The scan
      // goes beyond it on all sides to catch stray pixels.
      bool in_box = x >= 94 && x < 125 && y >= 89 && y < 116;
      (in_box ? inside : outside) += screen(x, y) != 0;
    }
  }
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
}

TEST_F(RoundDrawingTest, ThePanelShowsItsDigitsAndSlidesIn) {
  set(suddenDeathDigits, 0, '4');
  set(suddenDeathDigits, 1, '7');
  set(suddenDeathSlide, 16000);
  drawRound();
  int shown = 0;
  for (uint32_t i = 0; i < 320 * 43; ++i) shown += get(screenBuffer, i) != 0;
  EXPECT_EQ(shown, 0) << "hidden at 16000";
  set(suddenDeathSlide, 0);
  clear_area(screenBuffer);
  drawRound();
  // drawRound copies the digits into the panel picture in the heap before it draws the panel. The
  // digit pictures are 8 pixels wide, so 4 starts 32 pixels into the sheet and 7 starts 56.
  for (uint32_t row = 0; row < 5; ++row) {
    for (uint32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(get(heap, pictures::suddenDeathDigitPlaces[0] + row * 320 + x),
                get(heap, pictures::suddenDeathSheet + 8 * 4 + row * 320 + x));
      EXPECT_EQ(get(heap, pictures::suddenDeathDigitPlaces[1] + row * 320 + x),
                get(heap, pictures::suddenDeathSheet + 8 * 7 + row * 320 + x));
    }
  }
  for (uint32_t row = 0; row < 43; ++row) {
    for (uint32_t x = 0; x < 78; ++x) {
      uint8_t source = get(heap, pictures::suddenDeathPanel + row * 320 + x);
      // Pixels 0, 1 and 156 keep or shade what lies below instead of showing their own colour, so
      // they cannot be compared directly.
      if (source != 0 && source != 1 && source != 156) {
        ASSERT_EQ(screen(8 + x, row), source) << x << "," << row << ": the whole panel in place";
      }
    }
  }
}

// Over a floor of colour 70 every pixel of the two digits shows the digit's
// own picture: nothing of the floor comes through.
TEST_F(RoundDrawingTest, ThePanelsDigitsAreOpaque) {
  fill_bytes(screenBuffer.offset, 70, 320 * 50);
  set(suddenDeathDigits, 0, '4');
  set(suddenDeathDigits, 1, '7');
  set(suddenDeathSlide, 0);
  drawRound();
  for (uint32_t digit = 0; digit < 2; ++digit) {
    // Turns the digit's heap place into one relative to the panel. Its remainder by 320 is then
    // the column and its quotient the row; the panel itself stands at x 8.
    const uint32_t place = pictures::suddenDeathDigitPlaces[digit] - pictures::suddenDeathPanel;
    const uint32_t glyph = pictures::suddenDeathSheet + 8 * (digit == 0 ? 4 : 7);
    for (uint32_t row = 0; row < 5; ++row) {
      for (uint32_t x = 0; x < 8; ++x) {
        const uint8_t pixel = get(heap, glyph + row * 320 + x);
        // A 0 in the digit would let the floor through, so the picture itself must have none for
        // the comparison to mean something.
        ASSERT_NE(pixel, 0) << "digit " << digit << " at " << x << "," << row;
        EXPECT_EQ(screen(8 + place % 320 + x, place / 320 + row), pixel) << "digit " << digit << " at " << x << "," << row;
      }
    }
  }
}

TEST_F(RoundDrawingTest, CloudsShowOnlyThroughTheWindowColours) {
  paint(kScratch, 48, 22, 90);
  // 131 is the window colour on the screen and the sky colour within the cloud picture. On the
  // screen 103 is the stripe, where a cloud pixel of 90 shows 4 lower, as 86.
  poke<uint8_t>(heap.offset + kScratch + 2, 131);
  set(screenBuffer, 0, 131);
  set(screenBuffer, 1, 103);
  set(screenBuffer, 2, 103);
  set(screenBuffer, 3, 50);
  blitWindow(kScratch, 0);
  EXPECT_EQ(screen(0, 0), 90) << "the window shows the cloud";
  EXPECT_EQ(screen(1, 0), 86) << "the stripe shows it darker";
  EXPECT_EQ(screen(2, 0), 103) << "a sky pixel of the cloud leaves the stripe";
  EXPECT_EQ(screen(3, 0), 50) << "anything else stays";
}

// Each list is filled to its end with entries drawn off the screen, and the
// words that follow it read as one more entry that would draw a picture at
// (100, 100): the block list is followed by the item list (count 0 and the
// first entry's screen word), the item list by the control codes.
TEST_F(RoundDrawingTest, ADrawListCountCannotReachPastItsList) {
  // Place 65535 is behind the last of the 64000 screen pixels, so an entry there leaves no mark.
  constexpr uint16_t kOffScreen = 0xFFFF;
  constexpr uint16_t kOnScreen = 100 * 320 + 100;
  const struct {
    Area list;
    uint32_t sheet;
  } cases[] = {{blockDrawList, pictures::boardSheet}, {itemDrawList, pictures::itemSheet}};
  for (const auto& c : cases) {
    // Makes sure that picture 0 of the sheet has visible pixels; with a blank one the test would
    // pass even if the extra entry were drawn.
    uint32_t ink = 0;
    for (uint32_t row = 0; row < 16; ++row) {
      for (uint32_t x = 0; x < 16; ++x) ink += get(heap, c.sheet + row * 320 + x) != 0;
    }
    ASSERT_GT(ink, 0u) << "the picture the entry past the end would draw";
    clear_area(screenBuffer);
    poke<uint16_t>(blockDrawList.offset, 0);
    poke<uint16_t>(itemDrawList.offset, 0);
    // Two bytes hold the count and each entry takes 4, which gives the number of entries that fit.
    const uint32_t capacity = (c.list.size - 2) / 4;
    for (uint32_t entry = 0; entry < capacity; ++entry) {
      poke<uint16_t>(c.list.offset + 2 + 4 * entry, 0);
      poke<uint16_t>(c.list.offset + 4 + 4 * entry, kOffScreen);
    }
    poke<uint16_t>(c.list.offset + 2 + 4 * capacity, 0);
    poke<uint16_t>(c.list.offset + 4 + 4 * capacity, kOnScreen);
    // The count now claims 65535 entries. Drawing has to stop at the capacity, before the entry
    // written behind the end.
    poke<uint16_t>(c.list.offset, 0xFFFF);
    drawRound();
    EXPECT_EQ(engine_memory_faults(), 0u);
    uint32_t drawn = 0;
    for (uint32_t y = 100; y < 116; ++y) {
      // The columns from 97 to 118 also take in the 22-pixel piece that a wide item puts 3 pixels
      // to the left of its place.
      for (uint32_t x = 97; x < 119; ++x) drawn += screen(x, y) != 0;
    }
    EXPECT_EQ(drawn, 0u) << "list at " << c.list.offset;
  }
}

}  // namespace
}  // namespace blastra::testing
