/*
 * Lowers bombsForbidden by one per call, whichever player is passed, and stops at zero so that the
 * unsigned count cannot wrap.
 */
#include "bomb_actions.h"

#include "engine_memory.h"

namespace blastra {

void actionStep(uint32_t) {
  uint32_t freeze = get(layout::bombsForbidden);
  if (freeze != 0) set(layout::bombsForbidden, freeze - 1);
}

}  // namespace blastra
