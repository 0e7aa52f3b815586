// The synthesised drum sounds of the songs, one a letter:
//   K kick, S snare, H closed hi-hat, O open hi-hat, C hand clap,
//   T tom, X crash cymbal, J sleigh bells, W woodblock, A shaker.
// Each sounds as made when played at its `pitch`.
#pragma once

#include "score.h"

namespace sounds {

// Throws std::runtime_error for a letter that names no drum.
InstrumentSound drum_sound(char letter, ModuleFormat format);

}  // namespace sounds
