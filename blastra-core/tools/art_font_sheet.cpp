// The engine's font sheet: glyphs 0..39 at 8-pixel steps (a..z, 0..9, "!",
// ".", "-", ":"), the scroller's extra glyphs further on, and an empty glyph
// the scroller uses for a blank.
#include <string>

#include "art_font.h"
#include "art_palette.h"
#include "art_pieces.h"
#include "engine_layout.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

constexpr char kGlyphOrder[] = "abcdefghijklmnopqrstuvwxyz0123456789!.-:";
constexpr uint32_t kBlankGlyph = 2143;
constexpr struct {
  char character;
  uint32_t sheet_offset;
} kExtraGlyphs[] = {{'/', 2471}, {'(', 2479}, {')', 2487}, {'?', 2496}};

void place_glyph(ImageWriter& image, char character, uint32_t sheet_offset) {
  Canvas glyph(kGlyphWidth, kGlyphHeight);
  glyph.text(0, 0, std::string(1, character), shade(kGreyRamp, 63));
  place_canvas(image, std::string("font glyph ") + character, heap::fontSheet + sheet_offset, glyph);
}

}  // namespace

void place_font(ImageWriter& image) {
  for (uint32_t glyph = 0; glyph + 1 < sizeof kGlyphOrder; ++glyph) place_glyph(image, kGlyphOrder[glyph], 8 * glyph);
  for (const auto& extra : kExtraGlyphs) place_glyph(image, extra.character, extra.sheet_offset);
  for (uint32_t row = 0; row < kGlyphHeight; ++row) {
    image.reserve("font blank glyph", layout::heap.offset + heap::fontSheet + kBlankGlyph + row * heap::kRowPitch,
                  kGlyphWidth);
  }
}

}  // namespace blastra::image
