// The sprite a player or monster slot shows this frame.
#pragma once

#include <cstdint>

namespace blastra {

// Writes `playerSprite` from the slot's animation table (sprite_layout.h):
// a dying or dead slot its frame of `playerState`; a standing slot the
// standing frame of its facing direction; a walking one its walk phase
// (players every 16 frames, 8 with the rollers; monsters by
// `walkAnimShift`). The table is the sick one while a sick player blinks,
// a jump table while the slot owns the jump bonus. On arena 7 a standing
// monster blinks; on arena 3 it keeps walking on the spot.
void spriteChoice(uint32_t slot);

}  // namespace blastra
