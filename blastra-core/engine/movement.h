// Movement and jumps of player and monster slots.
#pragma once

#include <cstdint>

namespace blastra {

// The slot's jump steps of this frame (one, one more with the rollers, one
// more with the fast disease). Filled by the later movement work; does
// nothing until then.
void jumpSteps(uint32_t slot);

// The jump key of a living player with the jump bonus: a hop, a two-cell
// jump or nothing. Filled by the later movement work; does nothing until
// then.
void jumpStart(uint32_t player);

// The slot's sprite choice and its movement by `inputDir`. Filled by the
// later movement work; until then slots stand still with their start sprite.
void moveSlot(uint32_t slot);

}  // namespace blastra
