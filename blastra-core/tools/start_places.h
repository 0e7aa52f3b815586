// Where the slots start a round: each arena's eight start places and the
// 16 orders in which the slots take them.
#pragma once

#include <cstdint>

namespace blastra::image {

struct StartPlace {
  uint16_t x, y;
};

// Start place `place` (0..7) of arena 1..8.
StartPlace start_place(int arena, uint32_t place);

// The byte offset (place * 2) that order `row` (0..15) gives `slot`.
uint32_t start_offset(uint32_t row, uint32_t slot);

}  // namespace blastra::image
