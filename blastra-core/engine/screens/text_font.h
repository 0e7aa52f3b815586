// The engine's text font: 8 x 6 glyphs on the font sheet in the picture
// segment, non-zero pixels ink.
#pragma once

#include <cstdint>

namespace blastra {

// Draws `character` of a slot, name or medal text at data offset
// `destination` (its top-left; rows 320 bytes apart) in entry
// `colourIndex` of the text colour table of the current screen. A blank and
// the name code 135 draw nothing. The caller moves on by 8 per character.
void drawText(uint8_t character, uint32_t destination, uint32_t colourIndex);

// Sheet offset of the scroller's glyph for `character` (a blank has an
// empty glyph of its own).
uint32_t scrollerGlyph(uint8_t character);

// Engine-memory offset of byte (`column`, `row`) of the glyph at
// `sheetOffset` on the font sheet, through the `fs` selector.
uint64_t fontPixel(uint32_t sheetOffset, uint32_t row, uint32_t column);

}  // namespace blastra
