// Round set-up: the board, the slots, the teams and the clock of a round.
#pragma once

namespace blastra {

// Runs when a game starts and whenever `gamePhase` is 37. Filled by the
// later round set-up work; does nothing until then.
void roundSetup();

}  // namespace blastra
