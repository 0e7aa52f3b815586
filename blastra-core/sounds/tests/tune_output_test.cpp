// Scores written out as modules: notes sound at their pitch in both
// formats, MOD notes stay within the Amiga's range, notes end where they
// are let go, and repeated blocks share a pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "instruments.h"
#include "score_builder.h"
#include "tracker/module.h"
#include "tracker/replay.h"
#include "tune_output.h"

namespace sounds {
namespace {

constexpr int kRate = 48000;

// Runs the score through to_tune and the writer of its format, so played_frequency hears the
// finished file and not the score.
std::vector<uint8_t> module_bytes(const Score& score, ModuleFormat format) {
  const tune::Tune tune = to_tune(score, format);
  return format == ModuleFormat::kXm ? tune::write_xm(tune) : tune::write_mod(tune);
}

// The frequency of the left channel over the first `seconds` of the module,
// from its rising zero crossings.
double played_frequency(const std::vector<uint8_t>& bytes, double seconds) {
  char message[kModuleMessageSize] = "";
  const module_data data = {reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size())};
  module* mod = module_load(&data, message);
  EXPECT_NE(mod, nullptr) << message;
  // EXPECT_NE does not leave the function, and the fatal ASSERT macros cannot be used where a
  // value is returned, so a failed load returns here.
  if (mod == nullptr) return 0.0;
  replay* rep = new_replay(mod, kRate, 1);
  std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep)));
  std::vector<int32_t> left;
  while (left.size() < static_cast<size_t>(seconds * kRate)) {
    const int32_t frames = replay_get_audio(rep, buffer.data(), 0);
    // The mixer's output is interleaved left and right, so even indices are the left channel.
    for (int32_t i = 0; i < frames; ++i) left.push_back(buffer[static_cast<size_t>(2 * i)]);
  }
  dispose_replay(rep);
  dispose_module(mod);
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = 1; i < left.size(); ++i) {
    if (left[i - 1] < 0 && left[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  // n crossings enclose n - 1 whole periods: 441 crossings over 48000 frames give 440 Hz. Fewer
  // than two enclose none and give 0.
  return crossings > 1 ? (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first) : 0.0;
}

TEST(TuneOutput, NotesSoundAtTheirPitchInBothFormats) {
  struct Case {
    ModuleFormat format;
    const char* note;
    double hertz;
  };
  const Case cases[] = {
      {ModuleFormat::kMod, "a4:64", 440.0}, {ModuleFormat::kMod, "e3:64", 164.81},
      {ModuleFormat::kXm, "a4:64", 440.0},  {ModuleFormat::kXm, "c6:64", 1046.5},
  };
  for (const Case& c : cases) {
    ScoreBuilder song("pitch", c.format, 4, 125);
    const int sine = song.add_instrument(looped_tone("sine", c.format, 60, soft_spectrum()));
    song.melody(0, 0, sine, c.note, 64);
    const double heard = played_frequency(module_bytes(song.finish(4), c.format), 1.0);
    // Half a percent is far less than a semitone (about 6 percent), so a note one key off fails.
    EXPECT_NEAR(heard / c.hertz, 1.0, 0.005) << c.note << (c.format == ModuleFormat::kMod ? " MOD" : " XM");
  }
}

TEST(TuneOutput, ModNotesStayWithinTheAmigaRange) {
  // An instrument centred on C4 plays from C3 to B5 in a MOD.
  struct Case {
    const char* note;
    bool fits;
  };
  // MIDI 48 and 83 are the outermost notes that fit, 47 and 84 the first beyond them.
  for (const Case& c : {Case{"c3:16", true}, Case{"b5:16", true}, Case{"b2:16", false}, Case{"c6:16", false}}) {
    ScoreBuilder song("range", ModuleFormat::kMod, 4, 125);
    const int lead = song.add_instrument(looped_tone("lead", ModuleFormat::kMod, 60, square_spectrum()));
    song.melody(0, 0, lead, c.note, 40);
    // Finished outside the checks, so the refusal has to come from to_tune and both formats
    // convert the same score.
    const Score score = song.finish(1);
    if (c.fits) {
      EXPECT_NO_THROW(to_tune(score, ModuleFormat::kMod)) << c.note;
    } else {
      EXPECT_THROW(to_tune(score, ModuleFormat::kMod), std::runtime_error) << c.note;
    }
    EXPECT_NO_THROW(to_tune(score, ModuleFormat::kXm)) << c.note << ": an XM has the room";
  }
}

TEST(TuneOutput, NotesEndWhereTheyAreLetGo) {
  for (ModuleFormat format : {ModuleFormat::kMod, ModuleFormat::kXm}) {
    ScoreBuilder song("ends", format, 4, 125);
    const int lead = song.add_instrument(looped_tone("lead", format, 60, square_spectrum()));
    // c4 takes rows 0 to 3, d4 rows 4 to 7, and the rest starts at row 8.
    song.melody(1, 0, lead, "c4:4 d4:4 r:8", 40);
    const tune::Tune tune = to_tune(song.finish(1), format);
    const tune::Pattern& pattern = tune.patterns[0];
    // Cells lie row by row, four channels each, and the melody is on channel 1: row 8 is cell 33.
    auto cell = [&](int row) { return pattern.cells[static_cast<size_t>(row * 4 + 1)]; };
    // d4 is MIDI 62, key 51 in both formats.
    EXPECT_EQ(cell(4).key, 51) << "the second note follows with no end between";
    if (format == ModuleFormat::kXm) {
      EXPECT_EQ(cell(8).key, 97) << "key off";
    } else {
      // A MOD has no key off, so the note is silenced by the set-volume effect.
      EXPECT_EQ(cell(8).effect, 0xC);
      EXPECT_EQ(cell(8).param, 0) << "volume 0";
    }
  }
}

TEST(TuneOutput, AModStartsWithItsSpeedAndTempoAndSharesRepeatedPatterns) {
  ScoreBuilder song("blocks", ModuleFormat::kMod, 4, 140, 5);
  const int lead = song.add_instrument(looped_tone("lead", ModuleFormat::kMod, 60, square_spectrum()));
  // Each block fills four bars of 16 rows, the 64 rows of one MOD pattern, so twelve bars make
  // three blocks.
  for (int bar : {0, 4, 8}) song.melody(0, bar, lead, "c4:16 | e4:16 | g4:16 | c5:16", 40);
  const tune::Tune tune = to_tune(song.finish(12), ModuleFormat::kMod);
  EXPECT_EQ(tune.sequence, (std::vector<int>{0, 1, 1})) << "the first differs by its speed and tempo";
  std::vector<int> first_row;
  for (int channel = 0; channel < 4; ++channel) {
    const tune::Cell& cell = tune.patterns[0].cells[static_cast<size_t>(channel)];
    // Effect F sets the speed below 32 and the tempo from 32 on, so one row needs two cells for 5
    // and 140.
    if (cell.effect == 0xF) first_row.push_back(cell.param);
  }
  EXPECT_EQ(first_row, (std::vector<int>{5, 140}));
}

TEST(TuneOutput, AModNoteCannotCarryBothAnEffectAndItsOwnVolume) {
  ScoreBuilder song("clash", ModuleFormat::kMod, 4, 125);
  const int stab = song.add_instrument(looped_tone("stab", ModuleFormat::kMod, 60, square_spectrum()));
  song.chord_stabs(0, 0, 1, stab, parse_chords("C"), "x.......", 48, 30);
  // Most notes of the instrument are at 50, which becomes its default.
  for (int row : {0, 4, 8}) song.note(1, {row, 2, 60, stab, 50});
  // The stab's volume differs from that default and it carries a chord effect as well, but a MOD
  // cell has one effect field.
  EXPECT_THROW(to_tune(song.finish(1), ModuleFormat::kMod), std::runtime_error);
}

TEST(TuneOutput, ANoteAModuleCannotHoldStopsTheBuild) {
  struct Case {
    int instrument_offset;  // added to the one instrument's index
    int volume;
  };
  for (ModuleFormat format : {ModuleFormat::kMod, ModuleFormat::kXm}) {
    // Volumes run from 0 to 64, so -1 and 65 lie just outside; offsets 1 and -1 name instruments
    // past and before the only one.
    for (const Case& c : {Case{0, -1}, Case{0, 65}, Case{0, 200}, Case{1, 40}, Case{-1, 40}}) {
      ScoreBuilder song("wrong", format, 4, 125);
      const int lead = song.add_instrument(looped_tone("lead", format, 60, square_spectrum()));
      // note() has to take the bad value quietly, as an exception here would escape the check
      // below.
      song.note(0, {0, 4, 60, lead + c.instrument_offset, c.volume});
      EXPECT_THROW(to_tune(song.finish(1), format), std::runtime_error)
          << "instrument " << lead + c.instrument_offset << ", volume " << c.volume;
    }
  }
}

}  // namespace
}  // namespace sounds
