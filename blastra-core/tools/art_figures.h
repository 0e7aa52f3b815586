// The players' figures: eight looks that differ in colour and headgear (the
// odd slots taller, with hair), drawn facing any direction in any walk pose,
// healthy or sick, and the dying frames.
#pragma once

#include <cstdint>

#include "art_palette.h"
#include "painter.h"

namespace blastra::image {

struct Look {
  Hue suit;   // body and arms
  Hue trim;   // helmet or hair, gloves, belt and boots
  bool tall;  // the odd slots' looks: 25 rows with hair
  int style;  // headgear 0..3
};

// The look of player slot `slot` (0..7).
Look player_look(uint32_t slot);

enum class Arms { swinging, raised };

// A figure `width` pixels wide, feet on the last of `height` rows (23 for
// the short looks, 25 for the tall), facing `direction` (0 down, 1 right,
// 2 left, 3 up) in `pose` (0 standing, 1 and 2 the steps).
Canvas player_figure(const Look& look, int direction, int pose, bool sick, Arms arms, int width, int height);

// Dying frame `frame` (0..7) of a figure of that size: a flash, a charred
// figure, then a puff of smoke that thins out.
Canvas dying_frame(int frame, int width, int height);

}  // namespace blastra::image
