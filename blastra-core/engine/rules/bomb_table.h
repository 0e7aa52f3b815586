// Access to the bomb table: 247 slots of 24-byte `bombInfo` records, a slot
// free while its fuse is 0.
#pragma once

#include <cstdint>

#include "engine_layout.h"

namespace blastra {

// Engine offset of slot `slot`'s record.
constexpr uint32_t bombAt(uint32_t slot) { return layout::bombTable.offset + slot * layout::kBombInfoSize; }

// The used slot whose bomb lies on `cell`; false when there is none.
bool findBombOnCell(uint32_t cell, uint32_t* slot);

}  // namespace blastra
