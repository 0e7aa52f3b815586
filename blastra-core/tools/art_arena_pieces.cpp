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
    // A flying saucer whose lights run round, flat over the top wall (its
    // piece's first 16 rows): the cells below stay in sight.
    Canvas ship(88, 36);
    ship.ellipse(44, 7, 12, 6, kCyan.light);
    ship.ellipse(41, 4, 3, 2, kWhite);
    ship.ellipse(44, 11, 42, 3, shade(kGreyRamp, 40));
    ship.ellipse(44, 10, 42, 1, shade(kGreyRamp, 52));
    for (int light = 0; light < 7; ++light) {
      ship.plot(14 + 10 * light, 12, (light + frame) % 2 == 0 ? kYellow.bright : kRed.light);
      ship.plot(15 + 10 * light, 12, (light + frame) % 2 == 0 ? kYellow.bright : kRed.light);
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
  // Icicles that drip in two frames. The bottom ones hang in their tile's
  // lower half, which lies on the bottom wall; the upper half lies on the
  // last row of cells.
  for (int i = 0; i < 4; ++i) {
    Canvas tile(16, 16);
    const int top = i < 2 ? 8 : 0;
    for (int icicle = 0; icicle < 3; ++icicle) {
      int length = (i < 2 ? 3 : 5) + (icicle * 3 + i) % 4;
      for (int row = 0; row < length; ++row)
        tile.fill(3 + 5 * icicle, top + row, 2 - row * 2 / length, 1, kCyan.bright);
      if (i % 2 == 1) tile.plot(3 + 5 * icicle, top + length + 1, kWhite);
    }
    place_canvas(image, "arena 2 small tile " + std::to_string(i), small[i], tile);
  }
  // Two snowmen with penguins' scarves, each on one of the two pillars the
  // piece covers (its rows 8..23, columns 0..15 and 32..47); around them lie
  // cells the players walk on.
  Canvas statue(48, 42);
  for (int left : {0, 32}) {
    statue.disc(left + 8, 18, 4, kWhite);
    statue.disc(left + 8, 12, 3, kWhite);
    statue.fill(left + 5, 15, 7, 1, kRed.mid);
    statue.plot(left + (left == 0 ? 10 : 6), 16, kRed.mid);
    statue.plot(left + 7, 11, kInk);
    statue.plot(left + 9, 11, kInk);
    statue.plot(left + (left == 0 ? 9 : 7), 13, ramp_hue(kOrangeRamp).bright);
    statue.fill(left + 6, 9, 5, 1, kInk);
  }
  statue.outline(kBlue.mid);
  place_canvas(image, "arena 2 statue", heap::arena2Statue, statue);
  // An igloo's door, closed then open: a low dome on the wall block under
  // the piece's last 15 rows.
  for (int frame = 0; frame < 2; ++frame) {
    Canvas gate(33, 48);
    gate.ellipse(16, 48, 15, 13, kWhite);
    for (int row = 38; row < 48; row += 4) gate.fill(2, row, 29, 1, kCyan.light);
    gate.ellipse(16, 47, 4, 6, frame == 0 ? kBlue.light : kInk);
    gate.outline(kCyan.light);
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
