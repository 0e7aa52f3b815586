// The menu's player screen: joining, name entry, START, the idle countdown
// and the start of a recorded demo.
#pragma once

namespace blastra {

// Runs once per menu frame, first in the menu loop. With nobody joined the
// idle countdown runs and starts the next demo when it runs out. START
// begins the match when enough players have joined (a lone human gets a
// computer opponent). Each joined player types a three-letter name with
// the direction keys; an action key of a control set not yet in a slot
// joins it, one set a frame.
void playerScreenStep();

}  // namespace blastra
