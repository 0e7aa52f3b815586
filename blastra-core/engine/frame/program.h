// The engine's entry: one call runs one frame.
//
// The first call runs the cold start and the first menu frame. Every later
// call clears `yieldFlag` and continues at the loop top named by
// `resumePoint` (1 menu, 2 game; 0 the exact point of the last yield, from
// the continuation record on the engine stack), runs exactly one frame and
// returns at that frame's wait for the vertical retrace. Once bit 0 of
// `exitRequested` is set, calls return at once and change nothing.
// The front end initialises the runtime and writes its start-up values
// before the first call.
#pragma once

namespace blastra {

void program();

}  // namespace blastra
