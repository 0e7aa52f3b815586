// The team tables by team mode: the nine words copied to `playerTeam` (the
// ninth lands on the word after it).
#pragma once

#include <cstdint>

#include "engine_field.h"
#include "engine_layout.h"

namespace blastra {

// Team table of `mode` (`teamModeSetting` & 3): 1 Color, 2 Sex, any other
// Selfie (also Skynet, mode 4).
inline Table<uint32_t, 9> teamTableFor(uint8_t mode) {
  if (mode == 1) return layout::teamTableColor;
  if (mode == 2) return layout::teamTableSex;
  return layout::teamTableSelfie;
}

}  // namespace blastra
