// The bomber core's save state: the engine's block of game variables
// (`saveBlock`, copied raw) followed by each computer player's part in slot
// order. Multi-byte values are little-endian, as they lie in `m`.
#pragma once

#include <cstdint>

#include "bot_tree.h"
#include "engine_layout.h"

namespace blastra {

inline constexpr uint32_t SIZE_SER = layout::saveBlock.size;
inline constexpr uint32_t HARDCODED_RETRO_SERIALIZE_SIZE = SIZE_SER + layout::kSlotCount * kBotSavedSize;
static_assert(SIZE_SER == 18302);
static_assert(HARDCODED_RETRO_SERIALIZE_SIZE == 18406);

}  // namespace blastra
