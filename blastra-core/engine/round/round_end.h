// The round-end checks of a running round: time up, nobody left, one team
// left with its winner countdown, and the victory it brings.
#pragma once

namespace blastra {

// Once per running frame after the players' steps. May set `gamePhase` to
// `kPhaseDraw`, `kPhaseBackToMenu` (a one-player game lost), `kPhaseRoundWon`
// or `kPhaseNextRound` (next board of a one-player game).
void roundEndCheck();

}  // namespace blastra
