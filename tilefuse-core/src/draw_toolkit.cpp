/*
 * Writes 32-bit pixels straight into the caller's surface. A box is clipped once as a rectangle
 * and filled row by row, while text goes glyph by glyph down to a bounds check on each pixel. The
 * value 0 is skipped in text, but a box writes it like any other colour.
 */
#include "draw_toolkit.h"

#include <algorithm>
#include <cstring>

#include "font_glyphs.h"

namespace {

uint32_t* Row(const draw_surface& surface, int y) {
  return reinterpret_cast<uint32_t*>(surface.pixels + static_cast<size_t>(y) * surface.pitch);
}

void PutPixel(const draw_surface& surface, int x, int y, uint32_t value) {
  if (value == 0 || x < 0 || y < 0 || x >= VIRTUAL_WIDTH || y >= VIRTUAL_HEIGHT) return;
  Row(surface, y)[x] = value;
}

void DrawGlyph(const draw_surface& surface, int x, int y, unsigned char character, int scale_x, int scale_y,
               uint32_t colour, uint32_t background) {
  const uint8_t* rows = font_glyph(character);
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      // The mask runs from bit 7 for column 0 to bit 1 for column 6, so a row byte of 0x40 colours
      // only column 1.
      const uint32_t value = (rows[row] & (0x80u >> column)) ? colour : background;
      if (value == 0) continue;
      for (int dy = 0; dy < scale_y; ++dy) {
        for (int dx = 0; dx < scale_x; ++dx)
          PutPixel(surface, x + column * scale_x + dx, y + row * scale_y + dy, value);
      }
    }
  }
}

}  // namespace

void draw_fill_box(const draw_surface& surface, int x, int y, int width, int height, uint32_t colour) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  // Where long is wider than int, a large x plus width does not overflow. An x of -10 and a width
  // of 30 fill columns 0 to 19.
  const int right = static_cast<int>(std::min<long>(static_cast<long>(x) + width, VIRTUAL_WIDTH));
  const int bottom = static_cast<int>(std::min<long>(static_cast<long>(y) + height, VIRTUAL_HEIGHT));
  // A box wholly beside the picture has right below left; the max makes its range empty instead of
  // reversed.
  for (int row = top; row < bottom; ++row)
    std::fill(Row(surface, row) + left, Row(surface, row) + std::max(left, right), colour);
}

void draw_fill_screen(const draw_surface& surface, uint32_t colour) {
  draw_fill_box(surface, 0, 0, VIRTUAL_WIDTH, VIRTUAL_HEIGHT, colour);
}

void Draw_string(const draw_surface& surface, int x, int y, const char* text, size_t max_length, int scale_x,
                 int scale_y, uint32_t colour, uint32_t background) {
  if (text == nullptr || scale_x <= 0 || scale_y <= 0) return;
  const size_t length = strnlen(text, max_length);
  for (size_t index = 0; index < length; ++index) {
    const long left = static_cast<long>(x) + static_cast<long>(index) * kGlyphWidth * scale_x;
    // Later glyphs lie further right, so the first one past the edge ends the text. Those left of
    // the picture are clipped by PutPixel.
    if (left >= VIRTUAL_WIDTH) break;
    DrawGlyph(surface, static_cast<int>(left), y, static_cast<unsigned char>(text[index]), scale_x, scale_y, colour,
              background);
  }
}

int draw_text_width(size_t length, int scale) { return kGlyphWidth * scale * static_cast<int>(length); }

// Five characters at scale 2 are 70 pixels wide, so centring them on 188 gives 153.
int draw_centred_left(int x, size_t length, int scale) { return x - draw_text_width(length, scale) / 2; }

float lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// The slope factor 12t^2 - 18t + 6 is zero at t = 0.5 and t = 1, so the curve turns halfway and
// comes to rest at a + b.
float bump_out(float a, float b, float t) { return a + b * (4.0f * t * t * t - 9.0f * t * t + 6.0f * t); }
