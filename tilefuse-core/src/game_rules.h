// The puzzle's rules over the one game record: screen states, moves with
// their slides and merges, scoring, the win at 2^11 with the choice to keep
// going, game over and tile spawning. game_update runs one frame of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game_record.h"

// Zero-fills the record (title state, best 0) with every cell's position.
void init_game();
// A new board in the current state: two tiles only while playing. Best
// score, state, previous keys and pending move are kept.
void start_game();
// One frame: keys are six words (up, down, left, right, start, select),
// non-zero while held; frame_time is the frame's length in seconds.
void game_update(const int32_t keys[KEY_COUNT], float frame_time);
void handle_input(const int32_t keys[KEY_COUNT]);
void change_state(int32_t new_state);
// One new tile in a random empty cell while playing; game over when none is
// left.
void add_tile();
// The front end's reset: the generator back to its seed, then start_game.
void game_reset();

// The live record. The front end may write it through the save memory at any
// time between frames; game_data_repair brings such a record back in range.
game_record* game_data();
size_t game_data_size();
// Every cell at rest: slide and pop-in progress 1, no merge source.
void game_data_settle();
// Repairs the live record (see game_record_repair); the number of fields
// changed.
int game_data_repair();
// Writes the record as it is stored (repaired and settled) to destination,
// which holds game_data_size() bytes; the live record is untouched.
void game_data_snapshot(void* destination);

// For the renderer. The last three give the variables themselves so that the
// renderer can advance the floating score's clock.
int32_t game_get_score();
int32_t game_get_best_score();
int32_t game_get_state();
game_cell* game_get_grid();
float* game_get_frame_time();
int32_t* game_get_delta_score();
float* game_get_delta_score_time();
