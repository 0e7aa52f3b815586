// One seeded match of the bomber core played by computer players, as the
// bots benchmark and the match tests set it up.
#pragma once

#include <cstdint>
#include <string>

namespace blastra::bots {

// What pad 0 does once the match runs.
enum class PadKind {
  none,    // pad 0 never joins: computer players only
  idle,    // pad 0 joins and then presses nothing
  random,  // pad 0 joins and presses random buttons from the seeded generator
};

const char* padKindName(PadKind kind);

struct MatchSetup {
  int level = 0;            // first arena, 0..7
  int computerPlayers = 1;  // 1..7 beside a pad, up to 8 with PadKind::none
  PadKind pad = PadKind::idle;
  uint32_t seed = 1;
  int rounds = 1;                 // rounds to play
  uint64_t frameLimit = 20000;    // frames after the start at most
  bool timeComputerStep = false;  // measure the computer players' step
};

}  // namespace blastra::bots
