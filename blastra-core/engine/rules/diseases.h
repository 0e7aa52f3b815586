// Diseases of the players and monsters.
#pragma once

#include <cstdint>

namespace blastra {

// Once per running frame before the players move: every disease's time
// runs down (a slot whose time is 0 is healed), then each sick living slot
// infects the healthy living slots on its cell that are not hopping or
// jumping, for 800 frames.
void diseaseStep();

// True while the slot has a disease and `blinkTable`, at the disease's time
// left, shows the sick look (it alternates with the healthy one).
bool showsSickLook(uint32_t slot);

}  // namespace blastra
