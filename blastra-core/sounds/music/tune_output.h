// Writes a Score as a tracker module description for the project's module
// writers: a 4-channel "M.K." MOD or an XM.
#pragma once

#include "score.h"
#include "tune_writer.h"

namespace sounds {

// Throws std::runtime_error when the score does not fit the format: a MOD
// note outside the Amiga's three octaves, too many channels, instruments or
// patterns, a note with both an effect and a volume in a MOD.
tune::Tune to_tune(const Score& score, ModuleFormat format);

}  // namespace sounds
