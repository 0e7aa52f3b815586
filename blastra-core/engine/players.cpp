/*
 * Counts down each slot's invincibility and takes its blink value from a table indexed by the
 * remaining time; the other steps are empty.
 */
#include "players.h"

#include "engine_memory.h"

namespace blastra {

using namespace layout;

void invincibilityStep() {
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    uint32_t timer = get(invincibilityTimer, slot);
    if (timer == 0) {
      set(blinkHidden, slot, 0);
      continue;
    }
    set(invincibilityTimer, slot, --timer);
    set(blinkHidden, slot, get(blinkTable, timer & 0x3FF));
  }
}

void playerLoop() {}

void mountMarks() {}

}  // namespace blastra
