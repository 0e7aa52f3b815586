// Sprite sheets: board tiles and the pause sign, item tiles and pieces, the
// players' frames, the falling pictures, the clock digits and the
// sudden-death panel.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

void place_board_sheet(ImageWriter& image) {
  for (int frame = 0; frame < 4; ++frame) {
    Canvas sign(46, 64);
    sign.fill(0, 8, 46, 48, shade(kPurpleRamp, 10 + 8 * frame));
    sign.frame(0, 8, 46, 48, shade(kGreyRamp, 60));
    sign.text(3, 28, "pause", shade(kGreyRamp, 63 - 6 * frame));
    place_canvas(image, "pause sign " + std::to_string(frame), heap::boardSheet + 48 * frame, sign);
  }
  for (uint32_t tile = 0; tile < heap::kBoardTiles; ++tile) {
    Canvas canvas(16, 16);
    if (tile == 0 || tile == 10) {
      canvas.fill(0, 0, 16, 16, shade(kGreyRamp, tile == 0 ? 30 : 18));
      canvas.frame(0, 0, 16, 16, shade(kGreyRamp, 45));
    } else if (tile == 1) {
      canvas.checker(0, 0, 16, 16, 4, shade(kOrangeRamp, 25), shade(kOrangeRamp, 32));
    } else if (tile < 10) {
      canvas.disc(8, 8, 9 - static_cast<int>(tile), shade(kOrangeRamp, 63 - 4 * static_cast<int>(tile)));
    } else {
      canvas.fill(1, 1, 14, 14, shade(kPurpleRamp, 45));
    }
    place_canvas(image, "board tile " + std::to_string(tile), heap::boardSheet + heap::kBoardTileOrigin + 16 * tile,
                 canvas);
  }
}

Canvas item_tile(uint32_t code) {
  Canvas canvas(16, 16);
  int frame = static_cast<int>(code) % 7;
  if (code <= 4) {
    canvas.disc(8, 9, 6, shade(kGreyRamp, 4));
    canvas.plot(11 + static_cast<int>(code) % 2, 2, shade(kOrangeRamp, 63));
  } else if (code <= 53) {
    uint8_t flame = shade(kOrangeRamp, 63 - 5 * frame);
    int kind = static_cast<int>(code - 5) / 7;
    int thick = 7 - frame / 2;
    bool horizontal = kind >= 1 && kind <= 3;
    if (kind == 0) {
      canvas.disc(8, 8, thick, flame);
    } else if (horizontal) {
      canvas.fill(kind == 2 ? 4 : 0, 8 - thick / 2, kind == 1 ? 16 : 12, thick, flame);
    } else {
      canvas.fill(8 - thick / 2, kind == 5 ? 4 : 0, thick, kind == 4 ? 16 : 12, flame);
    }
  } else if (code <= 163) {
    int kind = static_cast<int>(code - 54) / 10;
    canvas.fill(1, 1, 14, 14, shade(kind % 2 ? kGreenRamp : kPurpleRamp, 20 + (code & 1) * 10));
    canvas.text(4, 5, std::string(1, static_cast<char>('a' + kind)), shade(kGreyRamp, 63));
  } else {
    canvas.checker(2, 10, 12, 4, 2, shade(kGreyRamp, 12), shade(kGreyRamp, 20));
  }
  return canvas;
}

void place_item_sheet(ImageWriter& image) {
  for (uint32_t code : {1u, 2u, 3u, 4u}) {
    place_canvas(image, "item tile " + std::to_string(code), heap::itemSheet + heap::itemTileOffset(code), item_tile(code));
  }
  for (uint32_t code = 5; code <= 53; ++code) {
    place_canvas(image, "item tile " + std::to_string(code), heap::itemSheet + heap::itemTileOffset(code), item_tile(code));
  }
  for (uint32_t kind = 0; kind < 11; ++kind) {
    for (uint32_t look = 0; look < 2; ++look) {
      uint32_t code = 54 + 10 * kind + look;
      place_canvas(image, "item tile " + std::to_string(code), heap::itemSheet + heap::itemTileOffset(code), item_tile(code));
    }
  }
  place_canvas(image, "item tile ash", heap::itemSheet + heap::itemTileOffset(164), item_tile(164));

  Canvas jump(22, 16);
  jump.fill(2, 2, 18, 12, shade(kGreenRamp, 40));
  jump.text(7, 5, "j", shade(kGreyRamp, 63));
  place_canvas(image, "jump bonus", heap::itemSheet + heap::itemJumpBonus, jump);
  for (int step = 0; step < 7; ++step) {
    // Only the lower 21 rows of the 31 x 27 box hold the flame: the font's
    // extra glyphs lie in the blank top rows.
    Canvas burning(31, 27);
    burning.disc(15, 17, 9 - step, shade(kOrangeRamp, 63 - 6 * step));
    place_piece(image, "burning bonus " + std::to_string(step), heap::itemSheet + heap::itemBurningBonus + 32 * step + 6 * 320,
                burning, 0, 6, 31, 21);
  }
  for (int size = 0; size < 3; ++size) {
    Canvas shadow(16, 8);
    shadow.fill(5 - size * 2, 2, 6 + size * 4, 4, kShadow);
    place_canvas(image, "jump shadow " + std::to_string(size), heap::itemSheet + heap::itemShadows + 24 * size, shadow);
  }
  for (uint32_t sheet_offset : {heap::itemCloudSmall, heap::itemCloudLarge}) {
    Canvas cloud(48, 22, kSky);
    int radius = sheet_offset == heap::itemCloudSmall ? 6 : 9;
    cloud.disc(16, 11, radius, kCloud);
    cloud.disc(28, 12, radius + 1, kCloud);
    place_canvas(image, "cloud " + std::to_string(sheet_offset), heap::itemSheet + sheet_offset, cloud);
  }
}

}  // namespace

void place_sheets(ImageWriter& image) {
  place_board_sheet(image);
  place_item_sheet(image);
  place_player_sheets(image);
  place_panels(image);
  place_arena_pieces(image);
}

}  // namespace blastra::image
