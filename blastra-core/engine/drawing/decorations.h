// The arenas' decorations: animated tiles and figures, drifting clouds, and
// fixed pieces that cover what lies beneath them. Arenas 1 and 3 have none.
#pragma once

namespace blastra {

// Drawn before the board: the clouds of arena 5 (seen only through the
// background's window colours), the tiles of arena 2, the corner figures of
// arena 8.
void decorationsBehind();

// Drawn after the players: the pieces of arenas 2, 7, 8, 4 and 6.
void decorationsInFront();

}  // namespace blastra
