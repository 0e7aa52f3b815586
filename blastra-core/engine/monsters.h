// The monsters of a running round.
#pragma once

namespace blastra {

// Decisions, movement and deaths of the monster slots. Filled by the later
// monster work; until then monsters stand still.
void monsterLoop();

}  // namespace blastra
