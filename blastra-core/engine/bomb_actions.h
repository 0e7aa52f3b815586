// A living player's action keys: dropping bombs and lines of bombs, the jump
// start and the remote detonation.
#pragma once

#include <cstdint>

namespace blastra {

// Once per frame for each living player after its movement. Filled by the
// later bomb work; until then nobody drops a bomb (the start freeze still
// counts down).
void actionStep(uint32_t player);

}  // namespace blastra
