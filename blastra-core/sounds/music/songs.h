// The eleven songs of the bomber core, one a music slot, composed for it.
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

namespace sounds {

struct MusicModule {
  const char* extension;  // "xm" or "mod"
  std::vector<uint8_t> bytes;
};

// The module of music slot `slot` (below blastra::kMusicSlotCount), in the
// format the slot holds.
MusicModule make_music(uint32_t slot);

// The songs, each written for its slot's format.
Score menu_theme();        // slot 0: the menu
Score jingle_bells();      // slot 1: the menu from 20 to 31 December
Score fuse_runner();       // slots 2..10: the games
Score bouncy_castle();
Score catacombs();
Score ignition();
Score funk_fuse();
Score red_alert();
Score seaside();
Score arena_anthem();
Score last_stand();

}  // namespace sounds
