// Plans the key bytes of the demo recordings by playing each one in the
// engine linked in: the recording starts from the idle menu as the menu
// starts it, the policy's keys go into the recording frame by frame just as
// the engine reads them, and a frame in which a player is hurt or the round
// stops sends the plan back to an earlier frame to choose again, more
// carefully, or, when that keeps failing, the players start elsewhere. So the engine's own rules (monsters, bombs, falling walls)
// decide whether a plan holds.
#pragma once

#include <cstdint>
#include <vector>

namespace blastra::demos {

struct PlannedDemo {
  uint32_t players = 0;
  uint32_t start_row = 0;     // the order in which the slots take the start places
  uint32_t frames = 0;        // the recording's length in frames
  std::vector<uint8_t> keys;  // frames x players key bytes
  int rewinds = 0;            // times the plan went back
  bool shortened = false;     // no plan held to the end: cut before the first hurt
};

// Plans recording `index` (0..15 of `demoTable`) of the image linked in;
// when no plan holds to the end in the recording's start order, the next
// orders are tried and the longest plan is kept.
PlannedDemo plan_demo(uint32_t index);

// Plays recording `index` with `demo`'s keys and length from the idle menu.
// True when every frame ran in the round with all players alive and unhurt
// and the menu came back after the last one.
bool demo_holds(uint32_t index, const PlannedDemo& demo);

}  // namespace blastra::demos
