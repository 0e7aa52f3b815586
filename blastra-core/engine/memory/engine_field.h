// Typed names for places in the engine memory. A name carries its offset and
// the width of its values, so rule code reads `get(frameNumber)` or
// `get(playerState, slot)` and never a bare offset. The names themselves
// live in engine_layout.h.
#pragma once

#include <cstdint>

namespace blastra {

// One value of type T (uint8_t .. int32_t) at `offset`.
template <typename T>
struct Var {
  uint32_t offset;
};

// `count` values of type T, one after the other from `offset`. An index past
// `count` still addresses the bytes that follow (the engine's tables are read
// that way in places); only the size of the engine memory bounds an access.
template <typename T, uint32_t Count>
struct Table {
  uint32_t offset;
  static constexpr uint32_t count = Count;
  constexpr uint64_t at(uint64_t index) const { return offset + index * sizeof(T); }
};

// A run of `size` raw bytes (pictures, texts, grids, palettes).
struct Area {
  uint32_t offset;
  uint32_t size;
  constexpr uint32_t end() const { return offset + size; }
};

}  // namespace blastra
