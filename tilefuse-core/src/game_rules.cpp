/*
 * Runs the game as a state machine over one static record. Each frame, game_update stores the
 * frame time, lets handle_input turn key changes into a pending move or a new state, performs the
 * move and then tests for game over. The frame time and the floating score live beside the record
 * and are not part of what is stored. init_game has to come before start_game, which copies the
 * cell positions it sets.
 */
#include "game_rules.h"

#include <algorithm>
#include <cstring>

#include "game_move.h"
#include "game_random.h"
#include "game_record_check.h"

namespace {

game_record game;
float frame_time;
int32_t delta_score;
// At 1 or more no floating score is shown; drawing advances it.
float delta_score_time = 1.0f;

bool Pressed(const int32_t keys[KEY_COUNT], int key) { return keys[key] != 0 && game.previous_keys[key] == 0; }

// The idle screens act on release, so the Start press that leaves the title is already over and
// cannot pause the new game.
bool Released(const int32_t keys[KEY_COUNT], int key) { return keys[key] == 0 && game.previous_keys[key] != 0; }

void RaiseBest() { game.best_score = std::max(game.best_score, game.score); }

void SettleCell(game_cell& cell) {
  cell.slide_progress = 1.0f;
  cell.pop_progress = 1.0f;
  cell.merge_source = kNoMergeSource;
}

void HandleIdleScreen(const int32_t keys[KEY_COUNT]) {
  if (game.state == STATE_WON) {
    if (Released(keys, KEY_START)) {
      RaiseBest();
      game.state = STATE_TITLE;
    } else if (Released(keys, KEY_SELECT)) {
      RaiseBest();
      game.state = STATE_PLAYING;
      // The state must be PLAYING by now, since add_tile returns at once in any other.
      add_tile();
    }
  } else if (Released(keys, KEY_START)) {  // title and game over
    game.state = STATE_PLAYING;
    start_game();
  }
}

void HandlePlaying(const int32_t keys[KEY_COUNT]) {
  // When several keys go down in one frame the first match wins, in the order up, right, down,
  // left, start. The others are lost, because handle_input records them as already held.
  if (Pressed(keys, KEY_UP)) {
    game.pending_move = MOVE_UP;
  } else if (Pressed(keys, KEY_RIGHT)) {
    game.pending_move = MOVE_RIGHT;
  } else if (Pressed(keys, KEY_DOWN)) {
    game.pending_move = MOVE_DOWN;
  } else if (Pressed(keys, KEY_LEFT)) {
    game.pending_move = MOVE_LEFT;
  } else if (Pressed(keys, KEY_START)) {
    change_state(STATE_PAUSED);
  }
}

void HandlePaused(const int32_t keys[KEY_COUNT]) {
  if (Pressed(keys, KEY_START)) {
    game.state = STATE_PLAYING;
  } else if (Pressed(keys, KEY_SELECT)) {
    game.state = STATE_PLAYING;
    start_game();
  }
}

}  // namespace

void init_game() {
  std::memset(&game, 0, sizeof(game));
  for (int index = 0; index < kCellCount; ++index) {
    game.cells[index].column = index % kGridSize;
    game.cells[index].row = index / kGridSize;
  }
}

void start_game() {
  game.score = 0;
  for (game_cell& cell : game.cells) {
    cell.exponent = 0;
    cell.previous_column = cell.column;
    cell.previous_row = cell.row;
    cell.slide_progress = 1.0f;
    cell.pop_progress = 0.0f;
    cell.merge_source = kNoMergeSource;
  }
  game.won = 0;
  delta_score = 0;
  delta_score_time = 1.0f;
  if (game.state == STATE_PLAYING) {
    add_tile();
    add_tile();
  }
}

void add_tile() {
  if (game.state != STATE_PLAYING) return;
  int empty[kCellCount];
  uint32_t count = 0;
  for (int index = 0; index < kCellCount; ++index) {
    if (game.cells[index].exponent == 0) empty[count++] = index;
  }
  if (count == 0) {
    RaiseBest();
    game.state = STATE_GAME_OVER;
    return;
  }
  // Each tile takes two generator steps, one for the cell and one for the exponent. With first =
  // 10 and count = 4, entry 2 of the empty list is used.
  const uint32_t first = game_rng_step(game_rng_state != 0 ? game_rng_state : game_rng_seed());
  game_cell& cell = game.cells[empty[first % count]];
  game_rng_state = game_rng_step(first != 0 ? first : game_rng_seed());
  // Remainders 0 to 89 give a tile of value 2, and 90 to 99 one of value 4.
  cell.exponent = game_rng_state % 100 < 90 ? 1 : 2;
  cell.previous_column = cell.column;
  cell.previous_row = cell.row;
  cell.merge_source = kNoMergeSource;
  cell.slide_progress = 1.0f;
  cell.pop_progress = 0.0f;
}

void handle_input(const int32_t keys[KEY_COUNT]) {
  // A move lasts one frame at most; one that came in with a loaded record is dropped here too.
  game.pending_move = MOVE_NONE;
  switch (game.state) {
    case STATE_PLAYING: HandlePlaying(keys); break;
    case STATE_PAUSED: HandlePaused(keys); break;
    default: HandleIdleScreen(keys); break;
  }
  // Has to follow the handlers, which compare keys with the previous frame's copy.
  std::memcpy(game.previous_keys, keys, sizeof(game.previous_keys));
}

void change_state(int32_t new_state) {
  const int32_t old_state = game.state;
  if (old_state == STATE_PLAYING && new_state != STATE_PAUSED) RaiseBest();
  if (old_state == STATE_WON) RaiseBest();
  game.state = new_state;
  // The new state is already in place, so going to PLAYING also brings the two opening tiles.
  if (old_state == STATE_TITLE || old_state == STATE_GAME_OVER) start_game();
}

void game_update(const int32_t keys[KEY_COUNT], float time) {
  frame_time = time;
  handle_input(keys);
  if (game.state != STATE_PLAYING) return;
  if (game.pending_move != MOVE_NONE) game_perform_move(game.pending_move);
  // The state is tested again because the move may have ended play, as add_tile does on a full
  // board.
  if (game.state == STATE_PLAYING && !game_has_move()) change_state(STATE_GAME_OVER);
}

void game_reset() {
  // Comes before start_game, whose opening tiles draw from the generator.
  game_rng_reset();
  start_game();
}

game_record* game_data() { return &game; }

size_t game_data_size() { return sizeof(game); }

void game_data_settle() {
  for (game_cell& cell : game.cells) SettleCell(cell);
}

int game_data_repair() { return game_record_repair(&game); }

void game_data_snapshot(void* destination) {
  // Settling a copy lets a save be taken in mid-slide without cutting the animation on screen
  // short.
  game_record copy = game;
  game_record_repair(&copy);
  for (game_cell& cell : copy.cells) SettleCell(cell);
  std::memcpy(destination, &copy, sizeof(copy));
}

int32_t game_get_score() { return game.score; }
int32_t game_get_best_score() { return game.best_score; }
int32_t game_get_state() { return game.state; }
game_cell* game_get_grid() { return game.cells; }
float* game_get_frame_time() { return &frame_time; }
int32_t* game_get_delta_score() { return &delta_score; }
float* game_get_delta_score_time() { return &delta_score_time; }
