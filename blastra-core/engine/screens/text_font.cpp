/*
 * Maps character codes to glyphs on the font sheet and paints them into the screen. The scroller
 * and the slot texts share one mapping and differ in a few characters, which each handles before
 * falling back to it. `drawText` uses the sheet only as a mask: any non-zero pixel is written in
 * the chosen text colour, and zero pixels leave the picture behind untouched.
 */
#include "text_font.h"

#include "engine_memory.h"
#include "heap_layout.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kGlyphWidth = 8;
constexpr uint32_t kGlyphRows = 6;
constexpr uint8_t kNameFiller = 135;
constexpr uint32_t kTextMinusSheetOffset = 944;
constexpr uint32_t kTextMinusRaise = 3 * 320;

uint32_t glyph(uint8_t character) { return kGlyphWidth * character; }

// The rows both mappings share: punctuation with glyphs of its own, letters
// from code 97 on, everything else from code 22.
uint32_t common_glyph(uint8_t character) {
  switch (character) {
    case '!': return glyph(36);
    case '.': return glyph(37);
    case ':': return glyph(39);
    // Letters fill glyphs 0 to 25 and digits follow: `a` gives 0, `0` gives 48 - 22 = 26 and `9`
    // gives 35, just before `!` at 36.
    default: return character >= 97 ? glyph(character - 97) : glyph(static_cast<uint8_t>(character - 22));
  }
}

}  // namespace

uint64_t fontPixel(uint32_t sheetOffset, uint32_t row, uint32_t column) {
  return segment_address(get(fs), heap_layout::fontSheet + sheetOffset + row * 320 + column);
}

uint32_t scrollerGlyph(uint8_t character) {
  switch (character) {
    case ' ': return 2143;
    case '/': return 2471;
    case '(': return 2479;
    case ')': return 2487;
    case '?': return 2495;
    case '-': return glyph(38);
    default: return common_glyph(character);
  }
}

void drawText(uint8_t character, uint32_t destination, uint32_t colourIndex) {
  uint32_t sheet_offset;
  uint64_t top_left = destination;
  if (character == ' ' || character == kNameFiller) return;
  if (character == '?') {
    sheet_offset = 2496;
  } else if (character == '-') {
    sheet_offset = kTextMinusSheetOffset;
    top_left -= kTextMinusRaise;
  } else {
    sheet_offset = common_glyph(character);
  }
  // The round-won phase has its own colours, so the same index can give another colour there.
  Table<uint8_t, 8> colours = get(gamePhase) == kPhaseRoundWon ? wonTextColours : textColours;
  uint8_t colour = get(colours, colourIndex);
  for (uint32_t row = 0; row < kGlyphRows; ++row) {
    for (uint32_t column = 0; column < kGlyphWidth; ++column) {
      if (peek<uint8_t>(fontPixel(sheet_offset, row, column)) != 0) {
        poke<uint8_t>(top_left + row * 320 + column, colour);
      }
    }
  }
}

}  // namespace blastra
