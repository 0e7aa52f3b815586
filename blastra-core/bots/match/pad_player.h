// Pad 0 of a seeded match: leaves the title, joins (unless computer players
// play alone), adds the computer players with SELECT, presses START, and
// then idles or presses random buttons while rounds run. The seed shifts
// the whole sequence by up to 15 frames, so that seeds start their matches
// on different engine frames (the engine's chance comes from its frame
// count), and drives the random presses.
#pragma once

#include <cstdint>
#include <random>

#include "match_setup.h"

namespace blastra::bots {

class PadPlayer {
 public:
  explicit PadPlayer(const MatchSetup& setup);

  // Buttons held in frame `frame` (the first retro_run is frame 1), as a
  // libretro joypad bit mask.
  uint16_t buttons(uint64_t frame, bool roundRunning);

  // The frame whose START begins the match.
  uint64_t startFrame() const { return start_; }

 private:
  uint16_t joining(uint64_t frame) const;
  uint16_t randomPress();

  MatchSetup setup_;
  uint64_t shift_;
  uint64_t start_;
  std::mt19937 generator_;
  uint16_t held_ = 0;
  uint32_t holdFrames_ = 0;
};

}  // namespace blastra::bots
