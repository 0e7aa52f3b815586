// The figures of the screens between rounds: the medal table of the
// round-won screen and the winners of the match-won screen.
#pragma once

namespace blastra {

// Draws the medal table (background, names and medals) into
// `screenBuffer`. Filled by the later results work; draws nothing until
// then.
void drawMedalTable();

// Draws the credited team's figures over the match-won picture. Filled by
// the later results work; draws nothing until then.
void drawWinners();

}  // namespace blastra
