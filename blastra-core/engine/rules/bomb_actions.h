// A living player's action keys: dropping bombs and lines of bombs, the jump
// start and the remote detonation.
#pragma once

#include <cstdint>

namespace blastra {

// Once per frame for each living player after its movement: counts the
// start freeze down, or drops a bomb on the player's free cell (by the bomb
// key, or always with diarrhoea, never with constipation or while a winner
// is pending); with the tri-bomb, the bomb key pressed again 3 to 20 frames
// after a drop lays a line of bombs ahead. Then the jump start and, with
// the remote control, the detonation of the player's held bombs.
void actionStep(uint32_t player);

}  // namespace blastra
