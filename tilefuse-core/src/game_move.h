// One move of the board and the test for a remaining move, over the live
// record of game_rules.h.
#pragma once

#include <cstdint>

// Slides and merges every tile in the direction of move (MOVE_UP..MOVE_LEFT),
// scores the merges, starts the floating score and adds a tile when anything
// moved. Each tile takes part in at most one merge.
void game_perform_move(int32_t move);
// True when a cell is empty or two neighbouring tiles can merge.
bool game_has_move();
// Two tiles of exponent e merge only below the table's last entry, so a
// merge never makes an exponent the colour and label tables lack.
bool game_can_merge(int32_t exponent);
