// The clock's digits, the sudden-death panel with its digits, and the medals
// of the medal table.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "engine_layout.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

// Seven-segment digits in yellow with an ink outline, readable over any
// floor.
void place_clock_digits(ImageWriter& image) {
  // Segments a (top), b (upper right), c (lower right), d (bottom), e (lower
  // left), f (upper left), g (middle) of each digit, bit 0 = a.
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  for (int digit = 0; digit < 10; ++digit) {
    Canvas glyph(11, 16);
    uint8_t on = kSegments[digit];
    uint8_t colour = kYellow.bright;
    if (on & 0x01) glyph.fill(3, 1, 5, 2, colour);
    if (on & 0x02) glyph.fill(8, 2, 2, 5, colour);
    if (on & 0x04) glyph.fill(8, 8, 2, 6, colour);
    if (on & 0x08) glyph.fill(3, 13, 5, 2, colour);
    if (on & 0x10) glyph.fill(1, 8, 2, 6, colour);
    if (on & 0x20) glyph.fill(1, 2, 2, 5, colour);
    if (on & 0x40) glyph.fill(3, 7, 5, 2, colour);
    glyph.outline(kInk);
    place_canvas(image, "clock digit " + std::to_string(digit), heap::clockDigits + 16 * digit, glyph);
  }
  Canvas colon(5, 16);
  colon.fill(1, 4, 3, 3, kYellow.bright);
  colon.fill(1, 10, 3, 3, kYellow.bright);
  colon.outline(kInk);
  place_canvas(image, "clock colon", heap::clockDigits + 160, colon);
}

// Digits of 8 x 5 (the font's glyphs without their blank last row), the
// panel of 87 x 43 with its two digit places, and below it the blank rows
// the panel slides in from. The digits are pasted whole into the panel, so
// their ground is the panel's own: a 0 there would let the floor through.
void place_sudden_death(ImageWriter& image) {
  const uint8_t ground = shade(kOrangeRamp, 8);
  for (int digit = 0; digit < 10; ++digit) {
    Canvas glyph(8, 6, ground);
    glyph.text(0, 0, std::to_string(digit), shade(kOrangeRamp, 63));
    place_piece(image, "sudden-death digit " + std::to_string(digit), heap::suddenDeathSheet + 8 * digit, glyph, 0, 0, 8, 5);
  }
  Canvas panel(87, 43);
  panel.fill(0, 0, 78, 43, 1);
  panel.fill(2, 2, 74, 39, ground);
  panel.frame(2, 2, 74, 39, 156);
  panel.text(7, 8, "sudden", shade(kOrangeRamp, 60));
  panel.text(11, 15, "death", shade(kOrangeRamp, 60));
  panel.text(41, 23, "30", shade(kOrangeRamp, 63));
  place_canvas(image, "sudden-death panel", heap::suddenDeathPanel, panel);
  constexpr uint32_t kSlideRows = 16000 / heap::kRowPitch;
  for (uint32_t row = 43; row < 43 + kSlideRows; ++row) {
    image.reserve("sudden-death slide-in rows", layout::heap.offset + heap::suddenDeathPanel + row * heap::kRowPitch, 87);
  }
}

// A gold medal on its ribbon, turning: the disc narrows and widens.
void place_medals(ImageWriter& image) {
  for (int frame = 0; frame < 16; ++frame) {
    Canvas medal(22, 22);
    medal.fill(7, 0, 3, 6, kRed.mid);
    medal.fill(12, 0, 3, 6, kBlue.mid);
    int half = 1 + (frame < 8 ? frame : 15 - frame) * 6 / 7;
    medal.ellipse(11, 11, half, 6, kYellow.mid);
    if (half > 2) medal.ellipse(11, 11, half - 2, 4, kYellow.bright);
    if (half > 3) medal.plot(11 - half / 2, 9, kWhite);
    medal.outline(kInk);
    uint32_t at = frame < 14 ? 22 * frame : 77 * 320 + 48 + 22 * (frame - 14);
    place_canvas(image, "medal " + std::to_string(frame), heap::medalSheet + at, medal);
  }
}

}  // namespace

void place_panels(ImageWriter& image) {
  place_clock_digits(image);
  place_sudden_death(image);
  place_medals(image);
}

}  // namespace blastra::image
