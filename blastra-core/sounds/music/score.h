// A song as the sound builder writes it: its instruments (synthesised
// samples) and, for each channel, the notes it plays, in rows of sixteenth
// notes. Written out as a MOD or an XM module by tune_output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tune_writer.h"

namespace sounds {

enum class ModuleFormat { kMod, kXm };

// The rate at which each format plays a sample at its middle key: 8287 Hz
// for "M.K." MODs (the Amiga's C-2 period) and 8363 Hz for XMs.
inline constexpr double kModMiddleRate = 8287.0;
inline constexpr double kXmMiddleRate = 8363.0;
inline double middle_rate(ModuleFormat format) { return format == ModuleFormat::kMod ? kModMiddleRate : kXmMiddleRate; }

struct InstrumentSound {
  std::string name;
  std::vector<int16_t> frames;  // mono
  double rate = 0.0;   // frames a second at which the sample sounds `pitch`
  double pitch = 60.0;  // a MIDI note number, not necessarily whole
  int loop_start = 0;
  int loop_length = 0;  // 0: played once
  int volume = 64;      // default note volume 0..64
  int panning = 128;    // XM only: 0 left .. 255 right
  tune::Envelope envelope;  // XM only; a MOD sample carries its shape itself
  int fade_out = 0;         // XM only: the fade after a key-off
};

struct ScoreNote {
  int row;
  int length;      // rows until the note is let go; 0: it sounds until the next one
  int midi;
  int instrument;  // index into Score::instruments
  int volume;      // 0..64
  int effect = 0;  // a module effect on the note's row (0 with param 0: none)
  int param = 0;
  bool vibrato = false;  // a vibrato on the rows it is held
};

struct Score {
  std::string title;
  int tempo = 125;  // with speed 6 and 4 rows a beat, also the beats a minute
  int speed = 6;
  int rows = 0;
  int channels = 4;
  std::vector<InstrumentSound> instruments;
  std::vector<std::vector<ScoreNote>> parts;  // one a channel, notes in row order
};

}  // namespace sounds
