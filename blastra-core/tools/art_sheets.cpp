// Sprite sheets: board tiles and the pause sign, item tiles and pieces, the
// players' frames, the falling pictures, the clock digits and the
// sudden-death panel.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "art_themes.h"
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
  // A row of tiles for each arena: its wall, its brick, the brick burning
  // in eight steps and its falling wall.
  for (int arena = 1; arena <= 8; ++arena) {
    Theme theme = arena_theme(arena);
    for (uint32_t block = 1; block <= heap::kBoardTiles; ++block) {
      Canvas tile(16, 16);
      if (block == 1 || block == 11) {
        theme.wall(tile, 0, 0, 1, static_cast<int>(block));
      } else if (block == 2) {
        theme.brick(tile, 0, 0);
      } else {
        burning_brick(tile, arena, static_cast<int>(block) - 3);
      }
      place_canvas(image, "board tile " + std::to_string(arena) + " " + std::to_string(block),
                   heap::boardSheet + heap::boardTileOffset(static_cast<uint32_t>(arena), block), tile);
    }
  }
}

}  // namespace

void place_sheets(ImageWriter& image) {
  place_board_sheet(image);
  place_items(image);
  place_player_sheets(image);
  place_panels(image);
  place_arena_pieces(image);
}

}  // namespace blastra::image
