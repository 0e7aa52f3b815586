// The players' steps of a running round.
#pragma once

namespace blastra {

// Invincibility countdown of all eight slots; an invincible slot blinks
// (is drawn as a flash silhouette) by the blink table.
void invincibilityStep();

// Movement, jumps, bombs, hazards and pickups of each player slot. Filled
// by the later movement, bomb and hazard work; until then nobody moves.
void playerLoop();

// Shadow codes and heights of jumping slots. Filled by the later movement
// work; does nothing until then.
void mountMarks();

}  // namespace blastra
