// The round drawing pass: walls, bricks, items, shadows, players and
// monsters, arena decorations, the sudden-death panel, clock and pause sign.
#pragma once

namespace blastra {

// Draws the round over the arena background in `screenBuffer`, once per
// running frame. Filled by the later drawing work; until then only the
// background shows.
void drawRound();

}  // namespace blastra
