// The round-end checks of a running round: time up, nobody left, one team
// left with its winner countdown, and the victory it brings.
#pragma once

namespace blastra {

// Once per running frame after the players' steps. May set `gamePhase` to
// 68 (draw), 77 (a one-player game lost), 90 (round won) or 37 (next board
// of a one-player game).
void roundEndCheck();

}  // namespace blastra
