// Round set-up: the board, the slots, the teams and the clock of a round.
#pragma once

namespace blastra {

// Sets up the next round within the current frame: the arena of
// `levelIndex` (which moves on through the level sequence), its walls,
// bricks, items and apocalypse block, every slot on a start position chosen
// by `frameNumber` (or by the playing demo) with the arena's values for
// players and monsters, the teams of the team mode, the clock and the
// per-round counters. Runs when a game starts and whenever `gamePhase` is
// `kPhaseNextRound`.
void roundSetup();

}  // namespace blastra
