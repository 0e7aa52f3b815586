/*
 * Turns a score, one list of notes per channel, into the cells, instruments and patterns of a
 * tracker module. The notes are checked first, because the later steps index by row, instrument
 * and volume unchecked. Then each instrument gets its default volume and tuning, and all the parts
 * are laid out on one grid as long as the song. For a MOD, timing and a final break go into effect
 * columns the notes left free. Last, the grid is cut into patterns, and equal ones are stored
 * once. What doesn't fit the format throws.
 */
#include "tune_output.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sounds {
namespace {

constexpr int kPatternRows = 64;
constexpr int kMiddleKey = 49;  // the key that plays a sample at the format's middle rate
constexpr int kMiddleNote = 60;  // the note it stands for here
constexpr int kKeyOff = 97;
constexpr int kModLowestKey = 37;  // the Amiga periods 856 ..
constexpr int kModHighestKey = 72;  // .. 113
constexpr int kModInstruments = 31;
constexpr int kModPatterns = 64;
constexpr int kEffectVolume = 0xC;
constexpr int kEffectVibrato = 0x4;
constexpr int kEffectPatternBreak = 0xD;
constexpr int kEffectSpeed = 0xF;
// An XM volume column holds 0x10 plus the volume, so 48 is written as 0x40.
constexpr int kXmSetVolume = 0x10;
constexpr int kVibratoParam = 0x44;
constexpr int kMaxVolume = 64;

// The correction that makes an instrument sound in tune. The whole semitones sit in just one of
// the first two fields, depending on the format; the other is 0.
struct Tuning {
  int key_offset;  // added to a note's key (MOD)
  int rel_note;    // XM
  int fine_tune;   // MOD: 1/8, XM: 1/128 semitone
};

// How far the sample's middle key is from sounding the middle note.
Tuning tuning_of(const InstrumentSound& sound, ModuleFormat format) {
  // A sample recorded above the middle rate sounds lower when played at it: with pitch 60 at twice
  // the middle rate this gives 48, and 12 semitones are wanted.
  const double at_middle_key = sound.pitch - 12.0 * std::log2(sound.rate / middle_rate(format));
  const double wanted = kMiddleNote - at_middle_key;
  // Rounding to the nearest semitone leaves at most half a semitone for the fine tune: 2.3 becomes
  // 2 and 0.3, which is 2 eighths in a MOD or 38/128 in an XM.
  const int whole = static_cast<int>(std::lround(wanted));
  if (format == ModuleFormat::kMod) {
    const int eighths = std::clamp(static_cast<int>(std::lround((wanted - whole) * 8.0)), -8, 7);
    // A MOD sample has a fine tune but no relative note, so the whole semitones must be added to
    // the key of every note.
    return {whole, 0, eighths};
  }
  const int fine = std::clamp(static_cast<int>(std::lround((wanted - whole) * 128.0)), -128, 127);
  return {0, whole, fine};
}

// Envelope, fade-out, panning and 16-bit samples are set for an XM alone. The volume in `sound`
// becomes the sample's default, so the caller must have put the usual volume there already.
tune::Instrument instrument_of(const InstrumentSound& sound, const Tuning& tuning, ModuleFormat format) {
  tune::Sample sample;
  sample.name = sound.name;
  sample.frames = sound.frames;
  sample.loop_start = sound.loop_length > 0 ? sound.loop_start : 0;
  sample.loop_length = sound.loop_length;
  sample.volume = sound.volume;
  sample.fine_tune = tuning.fine_tune;
  sample.rel_note = tuning.rel_note;
  sample.sixteen_bit = format == ModuleFormat::kXm;
  if (format == ModuleFormat::kXm) sample.panning = sound.panning;
  tune::Instrument instrument;
  instrument.name = sound.name;
  instrument.samples.push_back(sample);
  if (format == ModuleFormat::kXm) {
    instrument.volume_envelope = sound.envelope;
    instrument.fade_out = sound.fade_out;
  }
  return instrument;
}

// The cells of the whole song, row after row, before it is cut into patterns. at() doesn't check
// its arguments.
class Grid {
 public:
  Grid(int rows, int channels) : channels_(channels), cells_(static_cast<size_t>(rows * channels)) {}
  tune::Cell& at(int row, int channel) { return cells_[static_cast<size_t>(row * channels_ + channel)]; }
  // Effect 0 with a parameter is an arpeggio, so the effect number alone can't tell whether the
  // column is in use.
  bool has_effect(int row, int channel) { return at(row, channel).effect != 0 || at(row, channel).param != 0; }

  // The first channel whose cell at `row` has no effect, or -1.
  int free_effect_channel(int row) {
    for (int channel = 0; channel < channels_; ++channel)
      if (!has_effect(row, channel)) return channel;
    return -1;
  }

  tune::Pattern pattern(int first_row, int rows) const {
    tune::Pattern pattern;
    pattern.rows = rows;
    pattern.cells.assign(cells_.begin() + first_row * channels_, cells_.begin() + (first_row + rows) * channels_);
    return pattern;
  }

 private:
  int channels_;
  std::vector<tune::Cell> cells_;
};

[[noreturn]] void fail(const Score& score, const std::string& why) {
  throw std::runtime_error(score.title + ": " + why);
}

// Writes one note and the effects that continue until `end`, the first row no longer part of it.
void place_note(const Score& score, ModuleFormat format, const std::vector<Tuning>& tunings, Grid& grid,
                int channel, const ScoreNote& note, int end) {
  const bool mod = format == ModuleFormat::kMod;
  const InstrumentSound& sound = score.instruments[static_cast<size_t>(note.instrument)];
  // Note 72 gives key 61; with an offset of 12 it gives 73, one above what a MOD can play.
  const int key = note.midi - kMiddleNote + kMiddleKey + tunings[static_cast<size_t>(note.instrument)].key_offset;
  if (mod ? key < kModLowestKey || key > kModHighestKey : key < 1 || key > 96)
    fail(score, "note " + std::to_string(note.midi) + " at row " + std::to_string(note.row) + " is out of " +
                    sound.name + "'s range");
  tune::Cell& cell = grid.at(note.row, channel);
  cell.key = key;
  // Cells count instruments from 1, as 0 means none.
  cell.instrument = note.instrument + 1;
  cell.effect = note.effect;
  cell.param = note.param;
  if (!mod) {
    cell.volume = kXmSetVolume + note.volume;
  } else if (note.volume != sound.volume) {
    // A MOD cell has no volume column, so a volume other than the default takes the only effect
    // column, which the note's own effect may already fill.
    if (grid.has_effect(note.row, channel)) fail(score, "a MOD note with an effect and a volume at row " + std::to_string(note.row));
    cell.effect = kEffectVolume;
    cell.param = note.volume;
  }
  // A held arpeggio or vibrato lasts only the row it is on: repeat it.
  const bool held_effect = note.effect == 0 && note.param != 0;
  for (int row = note.row + 1; row < end; ++row) {
    // An arpeggio is effect 0, so repeating the parameter is enough; it wins over vibrato when a
    // note has both.
    if (held_effect) {
      grid.at(row, channel).param = note.param;
    } else if (note.vibrato) {
      grid.at(row, channel).effect = kEffectVibrato;
      grid.at(row, channel).param = kVibratoParam;
    }
  }
}

// Needs the part sorted by row, since each note is cut off where the next one begins. A length of
// 0 lets a note ring until then, or to the end of the song.
void place_part(const Score& score, ModuleFormat format, const std::vector<Tuning>& tunings, Grid& grid, int channel) {
  const std::vector<ScoreNote>& part = score.parts[static_cast<size_t>(channel)];
  for (size_t i = 0; i < part.size(); ++i) {
    const ScoreNote& note = part[i];
    const int next = i + 1 < part.size() ? part[i + 1].row : score.rows;
    // A note at row 8 of length 4 ends at 12 if the next is at 16, and is silenced there; if the
    // next is at 10 it ends at 10, and the new note needs no silence before it.
    const int end = note.length > 0 ? std::min(note.row + note.length, next) : next;
    place_note(score, format, tunings, grid, channel, note, end);
    // This also keeps `end` inside the grid: a note reaching the end of the song has end == next
    // == score.rows, and gets no stop.
    if (note.length > 0 && end < next) {
      if (format == ModuleFormat::kXm) {
        // A key-off lets the envelope release and the fade-out run.
        grid.at(end, channel).key = kKeyOff;
      } else {
        // A MOD has no key-off, so the note is stopped by setting its volume to 0.
        grid.at(end, channel).effect = kEffectVolume;
        grid.at(end, channel).param = 0;
      }
    }
  }
}

// A MOD has no speed and tempo of its own: the first row sets them.
void set_mod_timing(const Score& score, Grid& grid) {
  // One effect serves both: values below 32 set the speed, higher ones the tempo. The second
  // search finds the cell just filled in use and moves on, so two channels must be free on row 0.
  for (int value : {score.speed, score.tempo}) {
    const int channel = grid.free_effect_channel(0);
    if (channel < 0) fail(score, "no channel free for the speed on the first row");
    grid.at(0, channel).effect = kEffectSpeed;
    grid.at(0, channel).param = value;
  }
}

// Every note names an instrument of the score, starts on a row of it and
// has a volume a module can hold.
void check_notes(const Score& score) {
  for (const std::vector<ScoreNote>& part : score.parts) {
    for (const ScoreNote& note : part) {
      const std::string where = " at row " + std::to_string(note.row);
      if (note.row < 0 || note.row >= score.rows) fail(score, "a note" + where + " outside the song");
      if (note.instrument < 0 || static_cast<size_t>(note.instrument) >= score.instruments.size())
        fail(score, "no instrument " + std::to_string(note.instrument) + where);
      if (note.volume < 0 || note.volume > kMaxVolume)
        fail(score, "note volume " + std::to_string(note.volume) + where + " is outside 0.." +
                        std::to_string(kMaxVolume));
    }
  }
}

// The volume most notes of each instrument play at, which becomes its
// default, so that few MOD notes need a volume effect of their own.
std::vector<int> usual_volumes(const Score& score) {
  std::vector<std::vector<int>> counts(score.instruments.size(), std::vector<int>(kMaxVolume + 1, 0));
  for (const std::vector<ScoreNote>& part : score.parts)
    for (const ScoreNote& note : part) ++counts[static_cast<size_t>(note.instrument)][static_cast<size_t>(note.volume)];
  std::vector<int> usual;
  for (size_t i = 0; i < counts.size(); ++i) {
    // On a tie the first maximum counts, so the lower volume wins; an instrument without notes
    // keeps its own volume.
    const auto most = std::max_element(counts[i].begin(), counts[i].end());
    usual.push_back(*most > 0 ? static_cast<int>(most - counts[i].begin()) : score.instruments[i].volume);
  }
  return usual;
}

}  // namespace

tune::Tune to_tune(const Score& score, ModuleFormat format) {
  const bool mod = format == ModuleFormat::kMod;
  if (mod && score.channels != 4) fail(score, "a MOD here has 4 channels");
  if (mod && score.instruments.size() > kModInstruments) fail(score, "too many instruments for a MOD");
  tune::Tune tune;
  tune.name = score.title;
  tune.channels = score.channels;
  tune.speed = score.speed;
  tune.tempo = score.tempo;
  tune.linear_periods = true;
  check_notes(score);
  // A copy, because place_note() compares each note with the default volume that was written to
  // the sample, not the one the score came with.
  Score with_defaults = score;
  const std::vector<int> volumes = usual_volumes(score);
  std::vector<Tuning> tunings;
  for (size_t i = 0; i < score.instruments.size(); ++i) {
    with_defaults.instruments[i].volume = volumes[i];
    tunings.push_back(tuning_of(score.instruments[i], format));
    tune.instruments.push_back(instrument_of(with_defaults.instruments[i], tunings.back(), format));
  }
  Grid grid(score.rows, score.channels);
  for (int channel = 0; channel < score.channels; ++channel)
    place_part(with_defaults, format, tunings, grid, channel);
  // Has to follow the parts, which would overwrite these effects and decide which columns are
  // free.
  if (mod) set_mod_timing(score, grid);
  const int last = score.rows % kPatternRows;
  // MOD patterns are 64 rows long, so a shorter last one needs a break: with 608 rows, 32 are left
  // over and the break goes on row 607. The parameter stays 0, the first row of the next pattern.
  if (mod && last != 0) {
    const int channel = grid.free_effect_channel(score.rows - 1);
    if (channel < 0) fail(score, "no channel free for the last pattern's break");
    grid.at(score.rows - 1, channel).effect = kEffectPatternBreak;
  }
  for (int first = 0; first < score.rows; first += kPatternRows) {
    const tune::Pattern pattern = grid.pattern(first, std::min(kPatternRows, score.rows - first));
    const auto same = std::find(tune.patterns.begin(), tune.patterns.end(), pattern);
    // For a pattern not seen before, this is the current size of the list, the index it gets when
    // added on the next line. Adding it can invalidate `same`, so the index is taken first.
    tune.sequence.push_back(static_cast<int>(same - tune.patterns.begin()));
    if (same == tune.patterns.end()) tune.patterns.push_back(pattern);
  }
  // Checked after equal patterns were merged, so repeats don't count towards the limit.
  if (mod && tune.patterns.size() > kModPatterns) fail(score, "too many patterns for a MOD");
  return tune;
}

}  // namespace sounds
