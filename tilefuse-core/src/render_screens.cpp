/*
 * Builds the picture for the current state out of boxes and text. game_render calls
 * init_static_surface for the headings and the empty grid, then render_game, which picks one
 * screen. The pause and game-over screens draw the board again and lay a fill and their texts over
 * it. Drawing also drives the animations: tiles and the floating score advance by the frame time
 * as they are drawn, so drawing a frame twice would run them at double speed.
 */
#include "render_screens.h"

#include <cstdio>
#include <cstring>

#include "game_rules.h"
#include "render_theme.h"

namespace {

constexpr int kTileSize = 80;
// Leaves a gap of 8 pixels between tiles of 80.
constexpr int kCellStep = 88;
// Both animations last 0.2 s.
constexpr float kAnimationSpeed = 5.0f;
constexpr int kBarLeft = 40;
constexpr int kBarWidth = 344 - 40;

uint32_t BoxTextColour(const render_theme& theme) { return theme.tiles[1]; }

// Draws text at scale centred on x with its top at y.
void DrawCentred(const draw_surface& surface, int x, int y, int scale, uint32_t colour, const char* text) {
  const size_t length = std::strlen(text);
  Draw_string(surface, draw_centred_left(x, length, scale), y, text, length, scale, scale, colour, 0);
}

void DrawLabel(const draw_surface& surface, const game_cell& cell, int x, int y, int size) {
  const char* label = render_tile_label(cell.exponent);
  const size_t length = std::strlen(label);
  // Labels of four or more characters drop to scale 2, so that long numbers take less of the
  // tile's width.
  const int scale = length <= 3 ? 3 : 2;
  const uint32_t colour = render_current_theme().tile_label;
  // In the first frame of a pop-in the tile can have size 0; the label is then placed from the
  // corner instead of centred in the box.
  if (size == 0) {
    Draw_string(surface, x, y + 8 * scale, label, length, scale, scale, colour, 0);
  } else {
    Draw_string(surface, x + size / 2 - draw_text_width(length, scale) / 2, y + size / 2 + 4 * scale, label, length,
                scale, scale, colour, 0);
  }
}

void DrawScoreLine(const draw_surface& surface) {
  char text[32];
  std::snprintf(text, sizeof(text), "Score: %i", game_get_score());
  DrawCentred(surface, 188, 204, 1, render_current_theme().panel, text);
}

void DrawBar(const draw_surface& surface, int top, int bottom) {
  draw_fill_box(surface, kBarLeft, top, kBarWidth, bottom - top, render_current_theme().panel);
}

void DrawBarText(const draw_surface& surface, int x, int y, const char* text) {
  Draw_string(surface, x, y, text, std::strlen(text), 1, 1, BoxTextColour(render_current_theme()), 0);
}

void DrawFloatingScore(const draw_surface& surface) {
  float& time = *game_get_delta_score_time();
  // Written as a negation so that a NaN clock ends here too.
  if (!(time < 1.0f)) return;
  const render_theme& theme = render_current_theme();
  const uint32_t colour = theme.floating_rgb | (time == 0.0f ? 0xFF000000u : 0u);
  char text[32];
  std::snprintf(text, sizeof(text), "+%i", *game_get_delta_score());
  // The text rises as time passes: its y is 84 at time 0, 44 at 0.5 and close to 4 at the end.
  DrawCentred(surface, 96, 44 + static_cast<int>(lerp(40.0f, -40.0f, time)), 1, colour, text);
  // time refers to the rules' own variable, so this moves the shared clock. With frames of 1/60 s
  // the text stays for about 60 frames.
  time += *game_get_frame_time();
}

}  // namespace

// Column 2, row 1 gives x = 2 * 88 + 16 = 192 and y = 88 + 104 = 192.
screen_point grid_to_screen(int column, int row) { return {column * kCellStep + 16, row * kCellStep + 104}; }

void init_static_surface(const draw_surface& surface) {
  const render_theme& theme = render_current_theme();
  draw_fill_screen(surface, theme.background);
  // 360 pixels hold four tiles of 80 and five gaps of 8, counting the outer edges.
  draw_fill_box(surface, 8, 96, 360, 360, theme.panel);
  draw_fill_box(surface, 8, 8, 176, 80, theme.panel);
  draw_fill_box(surface, 192, 8, 176, 80, theme.panel);
  Draw_string(surface, 16, 24, "SCORE", 5, 1, 1, BoxTextColour(theme), 0);
  Draw_string(surface, 200, 24, "BEST", 4, 1, 1, BoxTextColour(theme), 0);
  for (int index = 0; index < kCellCount; ++index) {
    const screen_point corner = grid_to_screen(index % kGridSize, index / kGridSize);
    draw_fill_box(surface, corner.x, corner.y, kTileSize, kTileSize, theme.empty_cell);
  }
}

// Draws one tile where its animation stands and then advances that animation, which is why the
// cell is not const. A cell with both progresses below 1 slides first and pops only after the
// slide has reached 1. with_source allows the merge partner to be drawn beneath it.
void draw_tile(const draw_surface& surface, game_cell& cell, bool with_source) {
  const float frame_time = *game_get_frame_time();
  screen_point corner = grid_to_screen(cell.column, cell.row);
  int size = kTileSize;
  if (cell.exponent != 0 && cell.slide_progress < 1.0f) {
    const float t = cell.slide_progress;
    const screen_point from = grid_to_screen(cell.previous_column, cell.previous_row);
    // Halfway from column 0 to column 2, x lies between 16 and 192, at 104.
    corner = {static_cast<int>(lerp(static_cast<float>(from.x), static_cast<float>(corner.x), t)),
              static_cast<int>(lerp(static_cast<float>(from.y), static_cast<float>(corner.y), t))};
    // One level only: a partner cell never has a source of its own in a
    // real move, and a record written from outside must not loop here.
    if (t < 0.5f && with_source && cell.merge_source != kNoMergeSource && cell.merge_source <= kCellCount)
      draw_tile(surface, game_get_grid()[cell.merge_source - 1], false);
    // At 60 frames a second each frame adds 5 / 60, so a slide takes about 12 frames.
    cell.slide_progress += kAnimationSpeed * frame_time;
  } else if (cell.pop_progress < 1.0f) {
    size = static_cast<int>(bump_out(0.0f, static_cast<float>(kTileSize), cell.pop_progress));
    // Keeps the growing tile centred in its cell: at size 40 the corner moves in by 40 - 20 = 20
    // pixels on each axis.
    corner.x += kTileSize / 2 - size / 2;
    corner.y += kTileSize / 2 - size / 2;
    cell.pop_progress += kAnimationSpeed * frame_time;
  }
  // Comes after the merge partner, so this tile covers it where they overlap.
  draw_fill_box(surface, corner.x, corner.y, size, size, render_tile_colour(render_current_theme(), cell.exponent));
  if (cell.exponent != 0) DrawLabel(surface, cell, corner.x, corner.y, size);
}

void render_game(const draw_surface& surface) {
  switch (game_get_state()) {
    case STATE_TITLE: render_title(surface); break;
    case STATE_PLAYING: render_playing(surface); break;
    case STATE_GAME_OVER:
    case STATE_WON: render_win_or_game_over(surface); break;
    case STATE_PAUSED: render_paused(surface); break;
    default: break;
  }
}

void render_title(const draw_surface& surface) {
  const render_theme& theme = render_current_theme();
  // Fills the screen again, because the title shows neither the score boxes nor the grid.
  draw_fill_screen(surface, theme.background);
  DrawCentred(surface, VIRTUAL_WIDTH / 2, 140, 5, theme.panel, "Tilefuse");
  DrawBar(surface, 320, 380);
  DrawBarText(surface, 154, 354, "PRESS START");
}

void render_playing(const draw_surface& surface) {
  const render_theme& theme = render_current_theme();
  char text[32];
  // Shows the last six digits only, which bounds the width: 1234567 appears as 234567.
  std::snprintf(text, sizeof(text), "%i", game_get_score() % 1000000);
  DrawCentred(surface, 96, 56, 2, theme.score_number, text);
  std::snprintf(text, sizeof(text), "%i", game_get_best_score() % 1000000);
  DrawCentred(surface, 280, 56, 2, BoxTextColour(theme), text);
  game_cell* grid = game_get_grid();
  for (int index = 0; index < kCellCount; ++index) {
    // Empty cells are skipped, as init_static_surface has already drawn them. Later indexes are
    // drawn over earlier ones where sliding tiles cross.
    if (grid[index].exponent != 0) draw_tile(surface, grid[index], true);
  }
  DrawFloatingScore(surface);
}

void render_win_or_game_over(const draw_surface& surface) {
  const render_theme& theme = render_current_theme();
  const bool won = game_get_state() == STATE_WON;
  // A win leaves the tiles out, so their animations stand still until play goes on; after a game
  // over they run to their end under the fill.
  if (!won) render_playing(surface);
  draw_fill_screen(surface, theme.screen_fill);
  if (won) {
    Draw_string(surface, 139, 128, "You Win", 7, 2, 2, theme.panel, 0);
  } else {
    Draw_string(surface, 125, 128, "Game Over", 9, 2, 2, theme.panel, 0);
  }
  DrawScoreLine(surface);
  DrawBar(surface, 320, 380);
  if (won) {
    DrawBar(surface, 388, 448);
    DrawBarText(surface, 154, 354, "START: MENU");
    DrawBarText(surface, 129, 422, "SELECT: KEEP GOING");
  } else {
    DrawBarText(surface, 154, 354, "PRESS START");
  }
}

void render_paused(const draw_surface& surface) {
  const render_theme& theme = render_current_theme();
  // The board is drawn as in play, so slides and the floating score finish even while paused.
  render_playing(surface);
  draw_fill_screen(surface, theme.screen_fill);
  Draw_string(surface, 146, 128, "Paused", 6, 2, 2, theme.panel, 0);
  DrawScoreLine(surface);
  // One bar 100 pixels high holds both lines of text, where the win screen uses two bars of 60.
  DrawBar(surface, 320, 420);
  DrawBarText(surface, 136, 354, "SELECT: New Game");
  DrawBarText(surface, 140, 394, "START: Continue");
}
