// The round clock, the apocalypse that closes the arena when it runs out, the
// bomb rain of arena 6 and the sudden-death count after the apocalypse's
// final event.
#pragma once

namespace blastra {

// Once per running frame, before the sudden-death step: one frame of the
// clock (a second every 59 frames, the blink and tick of the last seconds),
// or, once it shows 0:00, one step of the apocalypse.
void clockStep();

// Once per running frame after the clock: counts the 30 seconds of sudden
// death down to "99" (time up) while no winner is pending, and slides its
// panel into view.
void suddenDeathStep();

}  // namespace blastra
