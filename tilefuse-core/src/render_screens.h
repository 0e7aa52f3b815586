// The puzzle's screens drawn over the record of game_rules.h: the static
// board, the tiles with their slide and pop-in animations, the scores, and
// the title, game-over, won and paused screens. Drawing advances the
// animation clocks by the frame time.
#pragma once

#include "draw_toolkit.h"
#include "game_record.h"

struct screen_point {
  int x;
  int y;
};

// Top-left pixel of the 80x80 square of a cell.
screen_point grid_to_screen(int column, int row);

// Background, board, score boxes with their labels and 16 empty squares.
void init_static_surface(const draw_surface& surface);
// The screen of the current state.
void render_game(const draw_surface& surface);
// One cell's tile; with_source also draws, under a tile that merged in the
// current move, the cell its partner came from.
void draw_tile(const draw_surface& surface, game_cell& cell, bool with_source);

void render_title(const draw_surface& surface);
void render_playing(const draw_surface& surface);
void render_win_or_game_over(const draw_surface& surface);
void render_paused(const draw_surface& surface);
