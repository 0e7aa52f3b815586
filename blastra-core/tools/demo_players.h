// Scripted players for the demo recordings: each walks the board a cell at a
// time to the nearest brick, drops a bomb beside it, runs to a cell the
// blast cannot reach and waits there, as a careful player does. The script
// follows the board, the bricks its own bombs burn and every bomb the
// scripted players drop; it does not see monsters or bonuses.
#pragma once

#include <cstdint>
#include <vector>

namespace blastra::image {

// Key bytes of `players` players on `arena` for `frames` frames, the slots
// starting in order `start_row`: frame after frame, a byte a player (bit 0
// up, 1 right, 2 left, 3 down, 4 bomb). `seed` varies their choices.
std::vector<uint8_t> scripted_keys(int arena, uint32_t start_row, uint32_t players, uint32_t frames, uint32_t seed);

}  // namespace blastra::image
