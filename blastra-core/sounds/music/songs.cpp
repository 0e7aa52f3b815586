#include "songs.h"

#include <algorithm>
#include <cmath>

#include "music_slots.h"
#include "tune_output.h"

namespace sounds {
namespace {

// Every note volume of each slot's song times this, so that the eleven
// songs play about equally loud (measured as the RMS of a whole pass).
constexpr double kBalance[blastra::kMusicSlotCount] = {1.23, 0.82, 0.89, 1.23, 1.0, 1.33, 1.15, 1.7, 0.87, 1.15, 0.89};

void scale_volumes(Score& score, double gain) {
  for (std::vector<ScoreNote>& part : score.parts)
    for (ScoreNote& note : part) note.volume = std::min(64, static_cast<int>(std::lround(note.volume * gain)));
}

}  // namespace

MusicModule make_music(uint32_t slot) {
  static Score (*const kSongs[blastra::kMusicSlotCount])() = {
      menu_theme, jingle_bells, fuse_runner, bouncy_castle, catacombs, ignition,
      funk_fuse,  red_alert,    seaside,     arena_anthem,  last_stand,
  };
  const bool xm = blastra::kMusicSlotIsXm[slot];
  Score score = kSongs[slot]();
  scale_volumes(score, kBalance[slot]);
  const tune::Tune tune = to_tune(score, xm ? ModuleFormat::kXm : ModuleFormat::kMod);
  return xm ? MusicModule{"xm", tune::write_xm(tune)} : MusicModule{"mod", tune::write_mod(tune)};
}

}  // namespace sounds
