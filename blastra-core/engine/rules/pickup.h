// Bonuses taken from the board.
#pragma once

#include <cstdint>

namespace blastra {

// The living player takes the bonus on its cell (not while in the air):
// extra bomb, longer flame, disease, invincibility, extra life, remote
// control, push, rollers, clock, tri-bomb, detonator or the jump bonus. A
// bonus the player already has at its limit burns instead.
void pickupStep(uint32_t player);

}  // namespace blastra
