// The menu's player screen: joining, name entry, START, the idle countdown
// and the start of a recorded demo.
#pragma once

namespace blastra {

// Runs once per menu frame, first in the menu loop. Filled by the later
// player-screen work; until then it does nothing, so nobody joins, START
// starts nothing and no demo begins.
void playerScreenStep();

}  // namespace blastra
