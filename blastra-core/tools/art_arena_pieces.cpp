// Decoration pieces of arenas 2, 4, 6, 7 and 8. Overlay pieces are cut from
// one picture of the whole screen and lie where they are drawn, so pieces
// that overlap share their bytes.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "board_layouts.h"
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

// What is drawn in front of the players stays transparent over the cells
// they walk on (columns 1..17, rows 1..11), or it would hide them and their
// bombs. The canvas's top-left lands on the screen at (left, top).
void clear_walkable_cells(Canvas& canvas, int left, int top) {
  const int cell = static_cast<int>(heap::kCellPixels);
  const int board_left = static_cast<int>(heap::kBoardScreenLeft);
  canvas.fill(board_left + cell - left, cell - top, (kBoardColumns - 2) * cell, (kBoardRows - 2) * cell,
              kTransparent);
}

// Foliage in front of the board's edges: clusters of leaves, with flowers
// of `flower` among them.
Canvas leaves(uint8_t ramp, uint8_t flower) {
  Canvas canvas(320, 200, shade(ramp, 14));
  for (int y = 0; y < 200; y += 5) {
    for (int x = (y / 5) % 2 * 4; x < 320; x += 8) {
      canvas.ellipse(x, y, 4, 3, shade(ramp, 24 + (x * 7 + y * 3) % 16));
      canvas.plot(x - 1, y - 1, shade(ramp, 46));
      if ((x * 13 + y * 7) % 23 == 0) canvas.disc(x, y, 2, flower);
    }
  }
  clear_walkable_cells(canvas, 0, 0);
  return canvas;
}

void place_overlays(ImageWriter& image) {
  place_overlay(image, "arena 4 overlay", heap::arena4Overlay, leaves(kGreenRamp, kRed.light),
                {{11, 0, 21, 192}, {288, 0, 21, 192}, {30, 0, 263, 15}, {69, 166, 206, 25}});
  place_overlay(image, "arena 6 overlay", heap::arena6Overlay, leaves(kPurpleRamp, kWhite),
                {{51, 0, 187, 15}, {16, 0, 16, 191}, {288, 0, 17, 92}, {288, 107, 17, 85}});
  // The goals: white posts around a net.
  Canvas posts(320, 200);
  for (int x : {11, 297}) {
    posts.fill(x, 52, 12, 77, shade(kGreyRamp, 40));
    for (int line = 0; line < 77; line += 4) posts.fill(x, 52 + line, 12, 1, kWhite);
    for (int line = 0; line < 12; line += 4) posts.fill(x + line, 52, 1, 77, kWhite);
    posts.fill(x, 52, 12, 2, kWhite);
    posts.fill(x, 127, 12, 2, kWhite);
  }
  place_overlay(image, "arena 8 goal", heap::arena8Overlay, posts, {{11, 52, 12, 77}, {297, 52, 12, 77}});
  for (int frame = 0; frame < 2; ++frame) {
    // A flying saucer whose lights run round.
    Canvas ship(88, 36);
    ship.ellipse(44, 14, 14, 11, kCyan.light);
    ship.ellipse(40, 10, 4, 3, kWhite);
    ship.ellipse(44, 24, 42, 8, shade(kGreyRamp, 40));
    ship.ellipse(44, 22, 42, 4, shade(kGreyRamp, 52));
    for (int light = 0; light < 7; ++light) {
      ship.disc(14 + 10 * light, 25, 1, (light + frame) % 2 == 0 ? kYellow.bright : kRed.light);
    }
    ship.outline(kInk);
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
  // The crowd is drawn at y 170 but stands in the strip below the last row
  // of cells (its rows 22..29, y 192 on), leaving those cells in sight.
  const uint32_t bottom[] = {23285, 23236, 33600};
  for (int frame = 0; frame < 3; ++frame) {
    Canvas crowd(48, 30);
    for (int head = 0; head < 4; ++head) crowd.disc(6 + 12 * head, 25 + (head + frame) % 2, 3, shade(kOrangeRamp, 45));
    crowd.fill(0, 27, 48, 3, shade(kGreenRamp, 25 + 8 * frame));
    place_canvas(image, "arena 8 crowd " + std::to_string(frame), heap::arena8Figures + bottom[frame], crowd);
  }
}

void place_arena2_pieces(ImageWriter& image) {
  // Snowflakes that twinkle on the walls, from a dot to a full star.
  for (int frame = 0; frame < 9; ++frame) {
    Canvas tile(16, 16);
    int arm = frame < 5 ? frame + 1 : 9 - frame;
    tile.fill(8 - arm, 8, 2 * arm + 1, 1, kWhite);
    tile.fill(8, 8 - arm, 1, 2 * arm + 1, kWhite);
    for (int d = 1; d <= arm / 2 + 1; ++d) {
      tile.plot(8 + d, 8 + d, kCyan.bright);
      tile.plot(8 - d, 8 - d, kCyan.bright);
      tile.plot(8 + d, 8 - d, kCyan.bright);
      tile.plot(8 - d, 8 + d, kCyan.bright);
    }
    place_canvas(image, "arena 2 tile " + std::to_string(frame), heap::arena2Tiles + 16 * frame, tile);
  }
  const uint32_t small[] = {heap::arena2BottomTiles[0], heap::arena2BottomTiles[1], heap::arena2SideTiles[0],
                            heap::arena2SideTiles[1]};
  // Icicles that drip in two frames.
  for (int i = 0; i < 4; ++i) {
    Canvas tile(16, 16);
    for (int icicle = 0; icicle < 3; ++icicle) {
      int length = 5 + (icicle * 3 + i) % 4;
      for (int row = 0; row < length; ++row) tile.fill(3 + 5 * icicle, row, 2 - row * 2 / length, 1, kCyan.bright);
      if (i % 2 == 1) tile.plot(3 + 5 * icicle, length + 2, kWhite);
    }
    place_canvas(image, "arena 2 small tile " + std::to_string(i), small[i], tile);
  }
  // A snowman with a penguin's scarf.
  Canvas statue(48, 42);
  statue.disc(24, 30, 11, kWhite);
  statue.disc(24, 12, 8, kWhite);
  statue.fill(16, 19, 17, 3, kRed.mid);
  statue.fill(28, 19, 3, 8, kRed.mid);
  statue.plot(21, 10, kInk);
  statue.plot(27, 10, kInk);
  statue.fill(24, 13, 4, 1, ramp_hue(kOrangeRamp).bright);
  statue.fill(17, 2, 15, 3, kInk);
  statue.fill(20, 0, 9, 3, kInk);
  statue.outline(kBlue.mid);
  place_canvas(image, "arena 2 statue", heap::arena2Statue, statue);
  // An igloo's door, closed then open.
  for (int frame = 0; frame < 2; ++frame) {
    Canvas gate(33, 48);
    gate.ellipse(16, 30, 16, 17, kWhite);
    gate.fill(0, 30, 33, 18, kWhite);
    for (int row = 18; row < 48; row += 6) gate.fill(1, row, 31, 1, kCyan.light);
    gate.ellipse(16, 38, 7, 9, frame == 0 ? kBlue.light : kInk);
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
