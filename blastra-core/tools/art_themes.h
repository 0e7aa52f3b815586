// The look of each arena: how its floor, walls, bumpers and bricks are
// painted. The arena pictures and the board tiles share these painters.
#pragma once

#include <cstdint>

#include "painter.h"

namespace blastra::image {

// Paints the 16 x 16 square whose top-left is (x, y) on `canvas`.
struct Theme {
  void (*floor)(Canvas& canvas, int x, int y, int row, int column, int frame);
  void (*wall)(Canvas& canvas, int x, int y, int row, int column);
  void (*brick)(Canvas& canvas, int x, int y);
  uint8_t surround;  // the strips left and right of the board
};

// The theme of arena 1..8.
Theme arena_theme(int arena);

// A burning brick at step 0..7 over the arena's brick, ending in embers.
void burning_brick(Canvas& canvas, int arena, int step);

// A round bumper ("B" on the board).
void bumper(Canvas& canvas, int x, int y);

}  // namespace blastra::image
