// The running round's frame: clock, players, monsters, bombs, bonuses and
// the round-end checks, in their fixed order.
#pragma once

namespace blastra {

// Runs once per frame while `gamePhase` is 3: the jump-bonus requests, the
// pause, the players' keys, the clock and sudden death, the presence grid,
// then the players', monsters' and bombs' steps, the round-end checks and
// the sprite records. The movement, bomb, bonus, hazard and monster steps
// are filled by later work; until then nobody moves and a round ends only
// when its time is up.
void runningRoundStep();

}  // namespace blastra
