// Playback of a recorded demo's keys, once per game frame while a demo
// plays: the recording's next key byte of each player goes into `demoKeys`;
// a pad press or the end of the recording ends the demo.
#pragma once

namespace blastra {

void demoKeyPlayback();

}  // namespace blastra
