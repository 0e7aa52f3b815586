// The two passes over the board of every running frame: they animate the
// item and block layers and queue what the drawing pass draws of them.
#pragma once

namespace blastra {

// Steps bombs, flames, bonuses and burning bonuses in `itemGrid` through
// their animation codes and lists every item in `itemDrawList`.
void boardAnimationPass();

// Burns bricks on (a brick burnt out may leave a bonus) and lists bricks,
// burning bricks and falling walls in `blockDrawList`.
void brickPass();

}  // namespace blastra
