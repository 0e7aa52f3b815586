// The monsters of a running round.
#pragma once

namespace blastra {

// Each monster slot after the players, in order: a living unfrozen monster
// turns by its turn table (early now and then, or when blocked), dies under
// a falling wall or loses a life in a flame (a dead monster leaves an
// item), moves like a player, turns back in a flame and stands facing its
// last direction when blocked.
void monsterLoop();

}  // namespace blastra
