// The players' steps of a running round.
#pragma once

namespace blastra {

// Invincibility countdown of all eight slots; an invincible slot blinks
// (is drawn as a flash silhouette) by the blink table.
void invincibilityStep();

// Each player slot in turn: its jump steps, dying frames and movement, then,
// while alive, its action keys, the hazards of its cell, the bonus on it and
// the monsters beside it.
void playerLoop();

}  // namespace blastra
