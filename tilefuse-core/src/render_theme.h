// The colours of the light and the dark theme (ARGB; the front end ignores
// the top byte).
#pragma once

#include <cstdint>

#include "game_record.h"

struct render_theme {
  uint32_t background;
  uint32_t panel;  // board, score boxes, button bars, large screen texts
  uint32_t empty_cell;
  uint32_t tile_label;
  uint32_t score_number;
  uint32_t floating_rgb;  // the floating "+N", top byte 0
  uint32_t screen_fill;   // game-over, won and paused screens, top byte 0
  // Tile colours by exponent; entry 0 is never drawn, entry 1 also colours
  // the box labels, the best number and the button texts.
  uint32_t tiles[kMaxExponent + 1];
};

extern const render_theme color_lut;
extern const render_theme color_lut_dark;

// The theme option of the front end: false light, true dark.
extern bool dark_theme;

const render_theme& render_current_theme();
// The theme's colour of exponent, the empty-cell colour for 0 and for any
// value outside the table.
uint32_t render_tile_colour(const render_theme& theme, int32_t exponent);
// The decimal value 2^exponent, "" for 0 and for any value outside 1..17.
const char* render_tile_label(int32_t exponent);
