// Bombs, flames and burning bricks of a running round.
#pragma once

namespace blastra {

// Fuses, slides and explosions of the bomb table. Filled by the later bomb
// work; until then no bomb goes off.
void bombUpdate();

// Burns bricks on and lists bricks and falling walls for the drawing pass.
// Filled by the later bomb work; until then no brick is drawn.
void brickPass();

}  // namespace blastra
