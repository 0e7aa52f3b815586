// The bomb rain of arena 6: after time-up, bombs slide in from the side
// walls at a rate that grows every 19 drops.
#pragma once

namespace blastra {

// One frame of the rain, while no winner is pending.
void bombRainStep();

}  // namespace blastra
