// Background pictures: the arena, draw and match-won screens each copy a
// full-screen picture into `screenBuffer` every frame, moving through the
// frames of their picture list as the shared `pictureDelay` runs out.
#pragma once

namespace blastra {

// Every frame of a running round (after the round step).
void arenaBackgroundStep();

// Every frame of the draw screen.
void drawBackgroundStep();

// Every frame of the match-won screen.
void matchWonBackgroundStep();

}  // namespace blastra
