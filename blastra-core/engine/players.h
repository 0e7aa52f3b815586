// The players' steps of a running round.
#pragma once

namespace blastra {

// Invincibility countdown and blink of all eight slots. Filled by the later
// hazards work; does nothing until then.
void invincibilityStep();

// Movement, jumps, bombs, hazards and pickups of each player slot. Filled
// by the later movement, bomb and hazard work; until then nobody moves.
void playerLoop();

// Shadow codes and heights of jumping slots. Filled by the later movement
// work; does nothing until then.
void mountMarks();

}  // namespace blastra
