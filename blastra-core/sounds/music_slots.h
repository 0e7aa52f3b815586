// The core's eleven music slots and the module format each holds: XM
// (version 0x0104) for the menu theme and three game tunes, a 4-channel
// "M.K." MOD for the others.
#pragma once

#include <cstdint>

namespace blastra {

inline constexpr uint32_t kMusicSlotCount = 11;
inline constexpr uint32_t kMenuSlot = 0;
inline constexpr uint32_t kChristmasMenuSlot = 1;
inline constexpr uint32_t kFirstGameSlot = 2;

inline constexpr bool kMusicSlotIsXm[kMusicSlotCount] = {true,  false, false, false, false, true,
                                                           false, true,  false, true,  false};

inline constexpr uint32_t kModChannels = 4;

}  // namespace blastra
