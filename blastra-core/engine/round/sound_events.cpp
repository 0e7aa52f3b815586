/*
 * Writes sounds into a ring shared through engine memory and varies their level by frame.
 */
#include "sound_events.h"

#include "engine_memory.h"

namespace blastra {

using namespace layout;

// The id must fit four bits: pan 7 with id 3 gives 0x73.
void postSound(uint8_t id, uint8_t pan, uint8_t level) {
  uint32_t write = get(soundRingWrite);
  uint32_t next = write + 2;
  set(soundRingWrite, next == soundRing.size ? 0 : next);
  set(soundRing, write, static_cast<uint8_t>(pan << 4 | id));
  set(soundRing, write + 1, level);
}

uint8_t alternatingLevel(uint8_t base) {
  return (get(frameNumber) & 2) != 0 ? static_cast<uint8_t>(base + 2) : base;
}

}  // namespace blastra
