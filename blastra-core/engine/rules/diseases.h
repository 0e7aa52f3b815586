// Diseases of the players and monsters.
#pragma once

namespace blastra {

// Once per running frame before the players move: every disease's time
// runs down (a slot whose time is 0 is healed), then each sick living slot
// infects the healthy living slots on its cell that are not hopping or
// jumping, for 800 frames.
void diseaseStep();

}  // namespace blastra
