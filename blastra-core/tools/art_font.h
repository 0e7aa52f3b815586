// Our own 8 x 6 text font: the glyphs the engine's font sheet holds, also
// used to letter the generated pictures.
#pragma once

#include <cstdint>

namespace blastra::image {

// Six rows of a glyph, bit 7 the leftmost pixel; null for a character the
// font does not have (a blank).
const uint8_t* glyph_rows(char character);

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 6;

}  // namespace blastra::image
