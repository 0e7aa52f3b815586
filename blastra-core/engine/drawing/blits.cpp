/*
 * Copies rectangles of one-byte pixels from pictures reached through the fs segment onto the
 * screen, both sides using rows of 320 bytes. Screen writes go through screen_pixel, which yields
 * null outside the buffer, so callers may pass destinations that start before it or run past its
 * end. Source 0 is transparent in the keyed, sprite and shaded copies, while blitWindow decides by
 * what the screen already shows. pasteGlyph alone writes back into the heap.
 */
#include "blits.h"

#include "engine_memory.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint8_t kSpriteEnd = 248;
constexpr uint8_t kFlash = 255;

uint8_t source_pixel(uint32_t source, uint32_t row, uint32_t column) {
  return peek<uint8_t>(segment_address(get(fs), source + row * 320 + column));
}

// The screen pixel at `offset`, or null when it lies outside the screen.
uint8_t* screen_pixel(int64_t offset) {
  // The offset is signed, so a destination above the screen stays negative and is rejected here
  // instead of wrapping to a large position.
  if (offset < 0 || offset >= screenBuffer.size) return nullptr;
  return engine_memory() + screenBuffer.offset + offset;
}

}  // namespace

void blitKeyed(uint32_t source, int64_t destination, uint32_t width, uint32_t rows) {
  for (uint32_t row = 0; row < rows; ++row) {
    for (uint32_t column = 0; column < width; ++column) {
      uint8_t pixel = source_pixel(source, row, column);
      uint8_t* target = screen_pixel(destination + row * 320 + column);
      if (pixel != 0 && target != nullptr) *target = pixel;
    }
  }
}

void blitKeyed16(uint32_t source, int64_t destination) { blitKeyed(source, destination, 16, 16); }

void blitSprite(uint32_t source, int64_t destination, uint32_t width, uint32_t rows, bool flash) {
  for (uint32_t row = 0; row < rows; ++row) {
    // Only column 0 is tested, and a match ends the whole sprite, so a picture may be shorter than
    // rows. A 248 in another column is drawn as a colour.
    if (source_pixel(source, row, 0) == kSpriteEnd) return;
    for (uint32_t column = 0; column < width; ++column) {
      uint8_t pixel = source_pixel(source, row, column);
      uint8_t* target = screen_pixel(destination + row * 320 + column);
      if (pixel != 0 && target != nullptr) *target = flash ? kFlash : pixel;
    }
  }
}

void blitShaded(uint32_t source, int64_t destination) {
  for (uint32_t row = 0; row < 43; ++row) {
    for (uint32_t column = 0; column < 78; ++column) {
      uint8_t pixel = source_pixel(source, row, column);
      uint8_t* target = screen_pixel(destination + row * 320 + column);
      if (pixel == 0 || target == nullptr) continue;
      // The current screen pixel indexes shadeTable and the shifted result wraps to a byte: a
      // table value of 200 becomes 180 for source 1 and 37 for source 156.
      if (pixel == 1) {
        *target = static_cast<uint8_t>(get(shadeTable, *target) - 20);
      } else if (pixel == 156) {
        *target = static_cast<uint8_t>(get(shadeTable, *target) + 93);
      } else {
        *target = pixel;
      }
    }
  }
}

void blitWindow(uint32_t source, int64_t destination) {
  constexpr uint8_t kWindow = 131;
  constexpr uint8_t kWindowShade = 103;
  for (uint32_t row = 0; row < 22; ++row) {
    for (uint32_t column = 0; column < 48; ++column) {
      uint8_t* target = screen_pixel(destination + row * 320 + column);
      if (target == nullptr) continue;
      uint8_t pixel = source_pixel(source, row, column);
      // A filled pixel no longer shows 131 unless the source was 131 itself, so the first picture
      // drawn in a window pixel stays in front of later ones. Zeros are copied as well.
      if (*target == kWindow) {
        *target = pixel;
      } else if (*target == kWindowShade && pixel != kWindow) {
        *target = static_cast<uint8_t>(pixel - 4);
      }
    }
  }
}

// Copying zeros erases the previous glyph at that place, which draw_sudden_death_panel needs when
// a digit changes.
void pasteGlyph(uint32_t source, uint32_t destination) {
  for (uint32_t row = 0; row < 5; ++row) {
    for (uint32_t column = 0; column < 8; ++column) {
      poke<uint8_t>(segment_address(get(fs), destination + row * 320 + column), source_pixel(source, row, column));
    }
  }
}

}  // namespace blastra
