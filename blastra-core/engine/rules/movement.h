// Movement of player and monster slots.
#pragma once

#include <cstdint>

namespace blastra {

// The slot's sprite choice and then, while alive and not frozen, its
// movement by `inputDir`: its speed's pixels this frame, each spent on
// reaching its lane (sliding round corners) or on moving along it when the
// cell ahead is free. A player with the push bonus kicks a bomb it walks
// into; inverted directions swap for a player with that disease.
void moveSlot(uint32_t slot);

}  // namespace blastra
