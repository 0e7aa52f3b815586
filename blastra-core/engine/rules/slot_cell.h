// The board cell a player or monster slot stands on.
#pragma once

#include <cstdint>

#include "engine_memory.h"

namespace blastra {

// Cell offset (row * 32 + column) of the slot's anchor point, 3 pixels right
// of and 14 pixels below its position.
inline uint32_t slotCell(uint32_t slot) {
  return ((get(layout::playerY, slot) + 14u) >> 4) * 32 + ((get(layout::playerX, slot) + 3u) >> 4);
}

}  // namespace blastra
