// The running round's frame: clock, players, monsters, bombs, bonuses and
// the round-end checks, in their fixed order.
#pragma once

namespace blastra {

// Runs once per frame while `gamePhase` is `kPhaseRunning`: the jump-bonus
// requests, the pause (a paused frame only rebuilds the sprite records), the
// players' keys, the clock and sudden death, the presence grid,
// invincibility and diseases, then the players' and monsters' steps, the
// bombs, the board's item and brick passes, the jump marks, the round-end
// checks and the sprite records.
void runningRoundStep();

}  // namespace blastra
