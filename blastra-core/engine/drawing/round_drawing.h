// The round drawing pass: walls, bricks, items, shadows, players and
// monsters, arena decorations, the sudden-death panel, clock and pause sign.
#pragma once

namespace blastra {

// Draws the round over the arena background in `screenBuffer`, once per
// running frame: the decorations behind the board, the bricks and items of
// the draw lists (filled by the brick and item passes), the jump shadows
// and falling pictures, the sprite records in depth order (lower on the
// screen drawn later, riders by their shadows), the decorations in front,
// the sudden-death panel, the clock and the pause sign.
void drawRound();

}  // namespace blastra
