// How many of the eight slots hold players; the slots after them are the
// monsters'.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine_memory.h"

namespace blastra {

// Player slots below `playerCount`; the count comes from the save block, so
// never more than the eight slots there are.
inline uint32_t playerSlotCount() { return std::min(get(layout::playerCount), layout::kSlotCount); }

}  // namespace blastra
