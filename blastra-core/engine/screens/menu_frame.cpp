// One menu frame: the title picture while the title runs, otherwise the menu
// picture with the scroller and the eight slot boxes.
#include "engine_memory.h"
#include "heap_layout.h"
#include "key_tables.h"
#include "menu_screen.h"
#include "segments.h"
#include "text_font.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kTitleFadeAt = 16;
constexpr uint32_t kTitleSkipTo = 17;
constexpr uint32_t kTitleSkippableFrom = 386;
constexpr uint32_t kScrollerRestart = 25;
constexpr uint32_t kScrollerColumn = 320;
constexpr uint32_t kScrollerRow = 192;
constexpr uint32_t kGlyphRows = 6;
constexpr uint32_t kBoxCharacters = 6;
constexpr uint32_t kBoxLines = 3;

void show_picture(uint32_t heap_offset) {
  copy_bytes(screenBuffer.offset, segment_address(get(fs), heap_offset), screenBuffer.size);
}

// True while the title shows (it has drawn the title picture).
bool title_step() {
  uint32_t countdown = get(titleCountdown);
  if (countdown == 0) return false;
  --countdown;
  if (countdown == kTitleFadeAt) set(screenFlag, 1);
  // A key pins the countdown at 17 rather than 16, so the next frame still counts down to 16 and
  // sets `screenFlag`. Jumping straight to 16 would miss that test, which has already run by this
  // point.
  if (countdown >= kTitleSkipTo && countdown <= kTitleSkippableFrom && anyKeyPressed()) countdown = kTitleSkipTo;
  set(titleCountdown, countdown);
  show_picture(heap_layout::titlePicture);
  return true;
}

// Writes the next glyph at columns 320 to 327 of the scroll buffer, just right of the 320 columns
// that are shown, so it slides in as the buffer moves. At `*` or the end mark the text resumes at
// position 25, with a blank as separator.
void take_scroller_character() {
  uint32_t position = get(scrollPos);
  uint8_t character = get(scrollText, position);
  set(scrollPos, position + 1);
  if (character == '*' || character == kScrollTextEnd) {
    set(scrollPos, kScrollerRestart);
    character = ' ';
  }
  uint32_t glyph = scrollerGlyph(character);
  for (uint32_t row = 0; row < kGlyphRows; ++row) {
    for (uint32_t column = 0; column < 8; ++column) {
      set(scrollBuffer, row * kScrollBufferPitch + kScrollerColumn + column,
          peek<uint8_t>(fontPixel(glyph, row, column)));
    }
  }
}

void scroller_step() {
  uint32_t frames = get(menuFrameCounter) + 1;
  set(menuFrameCounter, frames);
  // The buffer moves one pixel a frame and a glyph is 8 wide, so a new one is due each 8 frames,
  // when the last has cleared column 320.
  if ((frames & 7) == 0) take_scroller_character();
  // The two ranges overlap in all but one byte, so the copy has to run from low to high addresses
  // or buffer the source.
  copy_bytes(scrollBuffer.offset, scrollBuffer.offset + 1, scrollBuffer.size - 1);
  for (uint32_t row = 0; row < kGlyphRows; ++row) {
    for (uint32_t column = 0; column < 320; ++column) {
      uint8_t pixel = get(scrollBuffer, row * kScrollBufferPitch + column);
      if (pixel != 0) set(screenBuffer, (kScrollerRow + row) * 320 + column, pixel);
    }
  }
}

void slot_boxes() {
  set(textColourIndex, 0);
  // Bits 5 and 6 of the counter pick one of four 32-byte text pages, each held for 32 frames:
  // counter 70 gives offset 64, the third page.
  uint32_t page = get(menuFrameCounter) & 0x60;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    // Slot 6 gives column 13 + 80 * 2 = 173 and the lower row, 148.
    uint32_t x = 13 + 80 * (slot % 4);
    uint32_t y = slot < 4 ? 77 : 148;
    uint32_t text = slotTexts.offset + slot * 128 + page;
    for (uint32_t line = 0; line < kBoxLines; ++line) {
      for (uint32_t i = 0; i < kBoxCharacters; ++i) {
        uint32_t destination = screenBuffer.offset + (y + 10 * line) * 320 + x + 8 * i;
        drawText(peek<uint8_t>(text + line * kBoxCharacters + i), destination, get(textColourIndex));
      }
    }
    set(textColourIndex, get(textColourIndex) + 1);
  }
}

}  // namespace

void drawMenuFrame() {
  // Returning here also keeps `menuFrameCounter` still, so the scroller and text pages start
  // moving only after the title.
  if (title_step()) return;
  show_picture(heap_layout::menuPicture);
  scroller_step();
  slot_boxes();
}

}  // namespace blastra
