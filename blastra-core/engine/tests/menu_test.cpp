#include "engine_fixture.h"
#include "heap_layout.h"
#include "program.h"
#include "text_font.h"

namespace blastra::testing {
namespace {

using namespace layout;

class MenuTest : public EngineTest {
 protected:
  // Ink pixels in the 8 x 6 cell whose top-left is screen (x, y).
  int ink(uint32_t x, uint32_t y, uint8_t colour) const {
    int count = 0;
    for (uint32_t row = 0; row < 6; ++row) {
      for (uint32_t column = 0; column < 8; ++column) {
        count += get(screenBuffer, (y + row) * 320 + x + column) == colour;
      }
    }
    return count;
  }
};

TEST_F(MenuTest, TheTitleIgnoresKeysFor33FramesThenSkipsToItsEnd) {
  program();
  set(anyKeyFlag, 1);
  for (uint32_t call = 2; call <= 33; ++call) {
    program();
    ASSERT_EQ(get(titleCountdown), 420 - call) << "call " << call;
  }
  program();
  EXPECT_EQ(get(titleCountdown), 17u);
  set(anyKeyFlag, 0);
  set(screenFlag, 0);
  program();
  EXPECT_EQ(get(titleCountdown), 16u);
  EXPECT_EQ(get(screenFlag), 1) << "the fade out starts at 16";
  for (int call = 0; call < 16; ++call) program();
  EXPECT_EQ(get(titleCountdown), 0u);
  EXPECT_EQ(get(menuFrameCounter), 0u) << "the title's last frame still shows the title";
  program();
  EXPECT_EQ(get(menuFrameCounter), 1u);
}

TEST_F(MenuTest, TheTitlePictureAndThenTheMenuPictureFillTheScreen) {
  program();
  const uint8_t* heap_bytes = engine_memory() + heap.offset;
  EXPECT_EQ(get(screenBuffer, 1000), heap_bytes[heap_layout::titlePicture + 1000]);
  set(titleCountdown, 0);
  program();
  EXPECT_EQ(get(screenBuffer, 1000), heap_bytes[heap_layout::menuPicture + 1000]);
}

TEST_F(MenuTest, TheScrollerTakesACharacterEveryEighthFrameAndRestartsAt25) {
  program();
  set(titleCountdown, 0);
  set(menuFrameCounter, 7);
  set(scrollPos, 0);
  program();
  EXPECT_EQ(get(scrollPos), 1u);
  for (uint32_t row = 0; row < 6; ++row) {
    for (uint32_t column = 0; column < 8; ++column) {
      uint8_t sheet = peek<uint8_t>(fontPixel(8 * ('h' - 97), row, column));
      EXPECT_EQ(get(scrollBuffer, row * kScrollBufferPitch + 319 + column), sheet) << row << "," << column;
    }
  }
  for (int call = 0; call < 7; ++call) program();
  EXPECT_EQ(get(scrollPos), 1u);
  set(scrollPos, 428);
  program();
  EXPECT_EQ(get(scrollPos), 25u) << "the end mark restarts behind the greeting";
}

TEST_F(MenuTest, EmptySlotBoxesChangePageEvery32Frames) {
  program();
  set(titleCountdown, 0);
  const struct {
    uint32_t counter_before;
    int ink_in_first_letter;
  } pages[] = {{0x1E, 1}, {0x1F, 0}, {0x3F, 1}, {0x5F, 0}};
  for (const auto& page : pages) {
    set(menuFrameCounter, page.counter_before);
    program();
    EXPECT_EQ(ink(21, 77, 195) > 0, page.ink_in_first_letter != 0) << page.counter_before;
    EXPECT_EQ(ink(21 + 240, 148, 144) > 0, page.ink_in_first_letter != 0) << "slot 7 in its own colour";
  }
}

TEST_F(MenuTest, FontRendererMapsCharactersAndColours) {
  program();
  const uint32_t at = screenBuffer.offset + 50 * 320 + 100;
  clear_area(screenBuffer);
  drawText(' ', at, 0);
  drawText(135, at, 0);
  EXPECT_EQ(ink(100, 50, 195), 0);
  drawText('a', at, 2);
  EXPECT_GT(ink(100, 50, 224), 0);
  clear_area(screenBuffer);
  drawText('-', at, 0);
  EXPECT_EQ(ink(100, 50, 195), 0);
  EXPECT_GT(ink(100, 47, 195), 0) << "a minus is drawn 3 rows higher";
  clear_area(screenBuffer);
  set(gamePhase, kPhaseRoundWon);
  drawText('7', at, 4);
  EXPECT_GT(ink(100, 50, 62), 0) << "the medal table's colours";
}

}  // namespace
}  // namespace blastra::testing
