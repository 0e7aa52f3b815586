// Boards of exponents for the rules tests, written into and read from the
// live game record.
#pragma once

#include <array>
#include <cstdint>

#include "game_record.h"

namespace tilefuse_test {

using Board = std::array<int32_t, kCellCount>;  // exponents, row-major

// A fresh record in state with board, every cell at rest and no key held.
void SetBoard(const Board& board, int32_t state = STATE_PLAYING);
Board GetBoard();

// One frame of game_update with the keys held (bits: 1 up, 2 down, 4 left,
// 8 right, 16 start, 32 select), 1/60 s long.
void Frame(unsigned held);
// A press on one frame and the release on the next.
void Tap(unsigned key);

constexpr unsigned kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kStart = 16, kSelect = 32;

}  // namespace tilefuse_test
