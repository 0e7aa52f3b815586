// The round drawing pass: walls, bricks, items, shadows, players and
// monsters, arena decorations, the sudden-death panel, clock and pause sign.
#pragma once

namespace blastra {

// Draws the round over the arena background in `screenBuffer`, once per
// running frame: the queued bricks and items, the jump shadows, the sprite
// records in depth order (lower on the screen drawn later), the
// sudden-death panel, the clock and the pause sign. The draw lists are
// filled by the brick and item passes and the decorations by their own
// steps, all later work.
void drawRound();

}  // namespace blastra
