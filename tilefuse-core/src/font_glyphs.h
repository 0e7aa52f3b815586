// The puzzle's bitmap font: 256 glyphs of 8 rows, one byte a row from the
// top, bit 7 the leftmost of 7 drawn columns (bit 0 is never drawn). The
// glyph of byte c is font_array[c ^ 0x80], so the second half of the table
// holds ASCII 0..127. Digits, letters, space, ':' and '+' have glyphs: 5x7
// figures and capitals (small letters with descenders use the eighth row)
// with a free column on each side; every other glyph is blank.
#pragma once

#include <array>
#include <cstdint>

constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 8;

extern const std::array<std::array<uint8_t, kGlyphHeight>, 256> font_array;

// The glyph rows of byte c.
inline const uint8_t* font_glyph(unsigned char c) { return font_array[c ^ 0x80].data(); }
