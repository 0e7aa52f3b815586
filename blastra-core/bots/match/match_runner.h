// Plays seeded matches of the bomber core in this process: the core's
// libretro entry points driven frame by frame, with retro-run's environment
// answering the core (its options, pixel format and pad bit masks), pad 0
// played by a PadPlayer and every frame watched by a MatchObserver. The same
// setup always gives the same match. One match at a time per process.
#pragma once

#include <cstdint>
#include <functional>

#include "match_observer.h"
#include "match_setup.h"

namespace blastra::bots {

// Called after every frame of a match (frame counted from 1), for tests that
// look at the engine as a match runs; answering false ends the match there.
using FrameWatcher = std::function<bool(uint64_t frame)>;

// Starts the core, plays `setup` and ends the core again.
MatchResult playMatch(const MatchSetup& setup, const FrameWatcher& watcher = nullptr);

}  // namespace blastra::bots
