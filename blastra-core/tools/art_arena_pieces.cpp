// Decoration pieces of arenas 2, 4, 6, 7 and 8. Overlay pieces are cut from
// one picture of the whole screen and lie where they are drawn, so pieces
// that overlap share their bytes.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

struct Rect {
  int x, y, width, height;
};

void place_overlay(ImageWriter& image, const std::string& name, uint32_t origin, const Canvas& canvas,
                   std::initializer_list<Rect> pieces) {
  int index = 0;
  for (const Rect& piece : pieces) {
    place_piece(image, name + " piece " + std::to_string(index++), origin + piece.y * 320 + piece.x, canvas, piece.x,
                piece.y, piece.width, piece.height, Overlap::mustMatch);
  }
}

Canvas leaves(uint8_t ramp) {
  Canvas canvas(320, 200);
  canvas.checker(0, 0, 320, 200, 5, shade(ramp, 22), shade(ramp, 34));
  return canvas;
}

void place_overlays(ImageWriter& image) {
  place_overlay(image, "arena 4 overlay", heap::arena4Overlay, leaves(kGreenRamp),
                {{11, 0, 21, 192}, {288, 0, 21, 192}, {30, 0, 263, 15}, {69, 166, 206, 25}});
  place_overlay(image, "arena 6 overlay", heap::arena6Overlay, leaves(kPurpleRamp),
                {{51, 0, 187, 15}, {16, 0, 16, 191}, {288, 0, 17, 92}, {288, 107, 17, 85}});
  Canvas posts(320, 200);
  posts.fill(11, 52, 12, 77, shade(kGreyRamp, 60));
  posts.fill(297, 52, 12, 77, shade(kGreyRamp, 60));
  place_overlay(image, "arena 8 goal", heap::arena8Overlay, posts, {{11, 52, 12, 77}, {297, 52, 12, 77}});
  for (int frame = 0; frame < 2; ++frame) {
    Canvas ship(88, 36);
    ship.disc(44, 20, 14, shade(kGreyRamp, 40));
    ship.fill(10, 20, 68, 6, shade(kGreyRamp, 50));
    ship.fill(20 + 40 * frame, 22, 6, 2, shade(kOrangeRamp, 63));
    place_canvas(image, "arena 7 ship " + std::to_string(frame), heap::arena7Pieces[frame], ship);
  }
}

void place_arena8_figures(ImageWriter& image) {
  for (uint32_t side = 0; side < 2; ++side) {
    for (int frame = 0; frame < 5; ++frame) {
      Canvas fan(21, 23);
      fan.disc(10, 6, 5, shade(kOrangeRamp, 50));
      fan.fill(4, 11, 13, 12, shade(side == 0 ? kGreenRamp : kPurpleRamp, 30 + 5 * frame));
      fan.fill(frame * 4, 12, 3, 3, shade(kGreyRamp, 63));
      place_canvas(image, "arena 8 fan " + std::to_string(side) + "/" + std::to_string(frame),
                   heap::arena8Figures + 120 * side + 24 * frame, fan);
    }
    for (int frame = 0; frame < 3; ++frame) {
      Canvas flag(23, 19);
      flag.fill(1, 0, 2, 19, shade(kGreyRamp, 50));
      flag.fill(3, 1 + 2 * frame, 16, 8, shade(kOrangeRamp, 40 + 8 * frame));
      place_canvas(image, "arena 8 corner " + std::to_string(side) + "/" + std::to_string(frame),
                   heap::arena8Corners + 120 * side + 24 * frame, flag);
    }
  }
  const uint32_t bottom[] = {23285, 23236, 33600};
  for (int frame = 0; frame < 3; ++frame) {
    Canvas crowd(48, 30);
    for (int head = 0; head < 4; ++head) crowd.disc(6 + 12 * head, 8 + (head + frame) % 3 * 2, 5, shade(kOrangeRamp, 45));
    crowd.fill(0, 18, 48, 12, shade(kGreenRamp, 25 + 8 * frame));
    place_canvas(image, "arena 8 crowd " + std::to_string(frame), heap::arena8Figures + bottom[frame], crowd);
  }
}

void place_arena2_pieces(ImageWriter& image) {
  for (int frame = 0; frame < 9; ++frame) {
    Canvas tile(16, 16);
    tile.fill(1, 1, 14, 14, shade(kGreyRamp, 40 + frame * 2));
    tile.disc(8, 8, 1 + frame % 5, shade(kGreenRamp, 50));
    place_canvas(image, "arena 2 tile " + std::to_string(frame), heap::arena2Tiles + 16 * frame, tile);
  }
  const uint32_t small[] = {heap::arena2BottomTiles[0], heap::arena2BottomTiles[1], heap::arena2SideTiles[0],
                            heap::arena2SideTiles[1]};
  for (int i = 0; i < 4; ++i) {
    Canvas tile(16, 16);
    tile.fill(2, 2 + 4 * (i % 2), 12, 8, shade(kGreyRamp, 55));
    place_canvas(image, "arena 2 small tile " + std::to_string(i), small[i], tile);
  }
  Canvas statue(48, 42);
  statue.disc(24, 12, 10, shade(kGreyRamp, 58));
  statue.fill(12, 22, 24, 20, shade(kGreyRamp, 48));
  place_canvas(image, "arena 2 statue", heap::arena2Statue, statue);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas gate(33, 48);
    gate.frame(0, 0, 33, 48, shade(kGreyRamp, 50));
    gate.fill(3, 3 + 20 * frame, 27, 22, shade(kGreyRamp, 30));
    place_canvas(image, "arena 2 gate " + std::to_string(frame), heap::arena2Gate[frame], gate);
  }
}

}  // namespace

void place_arena_pieces(ImageWriter& image) {
  place_overlays(image);
  place_arena8_figures(image);
  place_arena2_pieces(image);
}

}  // namespace blastra::image
