// The arenas' decorations: animated tiles and figures, drifting clouds, and
// fixed pieces that cover what lies beneath them.
#pragma once

namespace blastra {

// Drawn before the board (arenas 5, 2 and 8). Filled by the later
// decorations work; draws nothing until then.
void decorationsBehind();

// Drawn after the players (arenas 2, 7, 8, 4 and 6). Filled by the later
// decorations work; draws nothing until then.
void decorationsInFront();

}  // namespace blastra
