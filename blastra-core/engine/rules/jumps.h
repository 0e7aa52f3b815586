// The jump bonus: the hop and the two-cell jump, the fall when the bonus is
// lost, and the marks (shadow codes and places) the drawing pass shows.
#pragma once

#include <cstdint>

namespace blastra {

// The slot's jump steps of this frame: one, one more with the rollers, one
// more with the fast disease; only for a slot that owns the jump bonus.
// Each step lowers `jumpCounter`, sets the height from the hop, jump or fall
// table and, in a two-cell jump, moves the slot a pixel. A hop or jump ends
// when the counter reaches 0; a fall then asks for the bonus to be taken
// away (`jumpRequest` 2).
void jumpSteps(uint32_t slot);

// The jump key of a living player that owns the jump bonus and is not
// jumping: a two-cell jump in its facing direction when the way allows it,
// else a hop in place, or nothing when a held direction key meets a refusal.
void jumpStart(uint32_t player);

// Starts the fall of a slot that loses the jump bonus (state 3, 32 steps).
// The caller posts the sound, if any.
void loseJumpBonus(uint32_t slot);

// The table of sprites a slot owning the jump bonus shows now: riding,
// crouched, in the air, taking off or landing, or thrown off (one of the five
// `jumpSpriteSets` entries of the slot).
uint32_t jumpSpriteSet(uint32_t slot);

// Recomputes `jumpShadowSizes` and `jumpShadowPos` for every slot owning the
// jump bonus: a shadow by height in a hop or jump, a falling picture by the
// counter in a fall.
void mountMarks();

}  // namespace blastra
