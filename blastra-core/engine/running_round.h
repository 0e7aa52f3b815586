// The running round's frame: clock, players, monsters, bombs, bonuses and
// the round-end checks, in their fixed order.
#pragma once

namespace blastra {

// Runs once per frame while `gamePhase` is 3. Filled by the later
// running-round work; until then a round stands still (nothing moves, no
// round ends by itself, escape still leaves it).
void runningRoundStep();

}  // namespace blastra
