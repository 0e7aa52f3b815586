// Sound events: two bytes posted into the 14-entry ring in the engine
// memory, which the front end drains after each frame.
#pragma once

#include <cstdint>

namespace blastra {

// Posts (pan << 4 | id, level) at `soundRingWrite` and moves it on by two,
// back to 0 after the last entry; the oldest events of a frame with more
// than 14 are overwritten.
void postSound(uint8_t id, uint8_t pan, uint8_t level);

// `base`, or `base` + 2 on frames whose `frameNumber` has bit 1 set.
uint8_t alternatingLevel(uint8_t base);

inline constexpr uint8_t kCentrePan = 7;

}  // namespace blastra
