/*
 * Assembles a Score from instruments, written melodies and patterns that follow a chord chart. The
 * part writers turn bars into rows and expand their text or pattern, and all of them place notes
 * through note(), which keeps each channel sorted and allows one note a row. Instruments must be
 * added first, since notes refer to them by the index add_instrument returns. finish() comes last:
 * it sets the song's length and relies on the sorted order to check it.
 */
#include "score_builder.h"

#include <algorithm>
#include <stdexcept>

#include "drums.h"
#include "notation.h"

namespace sounds {
namespace {

constexpr int kArpeggio = 0x0;
constexpr char kHold = '.';
constexpr char kLetGo = '-';

// Volume 40 becomes 50 accented and 26 soft; the accent stops at 64, the loudest a note can be.
int accented(int volume, int accent) {
  if (accent > 0) return std::min(64, volume + volume / 4);
  if (accent < 0) return volume * 2 / 3;
  return volume;
}

// The pattern without its spaces.
std::string steps_of(const std::string& pattern) {
  std::string steps;
  for (char c : pattern)
    if (c != ' ') steps += c;
  // Callers take a row modulo the number of steps, so an empty pattern would divide by zero.
  if (steps.empty()) throw std::runtime_error("empty step pattern");
  return steps;
}

// Chord tone `index` of `chord` above `root_note`; negative indexes count
// down below the root.
int chord_tone(const Chord& chord, int root_note, int index) {
  const int count = static_cast<int>(chord.intervals.size());
  // Rounds down for negative indexes too, where plain division would round towards zero. With
  // intervals 0, 4, 7, index 4 is octave 1, tone 1: 16 semitones up. Index -1 is octave -1, tone
  // 2: 7 - 12, or 5 below the root.
  const int octave = index >= 0 ? index / count : -((-index + count - 1) / count);
  const int within = index - octave * count;
  return root_note + chord.intervals[static_cast<size_t>(within)] + 12 * octave;
}

// Calls play(row, length, step) for each step of `pattern` that starts a
// note over `rows` rows: the length runs to the next step that does not
// hold.
template <typename Play>
void walk_steps(const std::string& pattern, int rows, Play play) {
  const std::string steps = steps_of(pattern);
  const auto step_at = [&](int row) { return steps[static_cast<size_t>(row) % steps.size()]; };
  for (int row = 0; row < rows; ++row) {
    const char step = step_at(row);
    // Holds already counted in a note's length are passed over here, as is a hold with no note
    // before it. "0..-" over 4 rows makes one call: row 0, length 3.
    if (step == kHold || step == kLetGo) continue;
    int length = 1;
    while (row + length < rows && step_at(row + length) == kHold) ++length;
    play(row, length, step);
  }
}

}  // namespace

ScoreBuilder::ScoreBuilder(std::string title, ModuleFormat format, int channels, int tempo, int speed) : format_(format) {
  score_.title = std::move(title);
  score_.channels = channels;
  score_.tempo = tempo;
  score_.speed = speed;
  // One part a channel, so an index that passes check_channel is valid here too.
  score_.parts.resize(static_cast<size_t>(channels));
}

int ScoreBuilder::add_instrument(InstrumentSound sound) {
  score_.instruments.push_back(std::move(sound));
  return static_cast<int>(score_.instruments.size()) - 1;
}

DrumKit ScoreBuilder::drum_kit(const std::string& letters, int volume) {
  DrumKit kit;
  for (char letter : letters) {
    if (letter == 'L') continue;
    const int instrument = add_instrument(drum_sound(letter, format_));
    kit[letter] = {instrument, 60, volume};
  }
  // Done after the loop so that L may stand before T in `letters`. The low tom reuses the tom's
  // sample five semitones down and takes no instrument of its own.
  if (letters.find('L') != std::string::npos) {
    const auto tom = kit.find('T');
    if (tom == kit.end()) throw std::runtime_error("a low tom needs the tom T in the kit");
    kit['L'] = {tom->second.instrument, 55, volume};
  }
  return kit;
}

void ScoreBuilder::check_channel(int channel) const {
  if (channel < 0 || channel >= score_.channels)
    throw std::runtime_error(score_.title + ": no channel " + std::to_string(channel));
}

void ScoreBuilder::note(int channel, const ScoreNote& note) {
  check_channel(channel);
  std::vector<ScoreNote>& part = score_.parts[static_cast<size_t>(channel)];
  // Finds the first note after this row, so only the one just before it can share the row.
  // Inserting here keeps the part in row order, whatever order the parts are written in.
  auto after = std::upper_bound(part.begin(), part.end(), note.row,
                                [](int row, const ScoreNote& other) { return row < other.row; });
  if (after != part.begin() && std::prev(after)->row == note.row)
    throw std::runtime_error(score_.title + ": two notes at row " + std::to_string(note.row) + " of channel " +
                             std::to_string(channel));
  part.insert(after, note);
}

int ScoreBuilder::melody(int channel, int bar, int instrument, const std::string& text, int volume, int transpose,
                         int delay) {
  const WrittenLine line = parse_notes(text, kRowsPerBar);
  for (const WrittenNote& written : line.notes) {
    ScoreNote played{rows_at(bar) + delay + written.row, written.length, written.midi + transpose, instrument,
                     accented(volume, written.accent)};
    played.vibrato = written.vibrato;
    note(channel, played);
  }
  // The bars the text fills, rounded up: 40 rows give 55 / 16 = 3. `delay` is not counted.
  return (line.rows + kRowsPerBar - 1) / kRowsPerBar;
}

void ScoreBuilder::tones(int channel, int bar, int bars, int instrument, const ChordChart& chart,
                         const std::string& pattern, int floor, int volume) {
  const int start = rows_at(bar);
  walk_steps(pattern, bars * kRowsPerBar, [&](int row, int length, char step) {
    if (step != 'v' && (step < '0' || step > '9'))
      throw std::runtime_error(score_.title + ": '" + step + "' is no tone step");
    // The chart repeats from the first bar of this call, not of the song. The chord is looked up
    // where the note starts, so a note held across a change keeps its pitch.
    const Chord& chord = chart.at(row % chart.rows);
    // The root lands within the 12 semitones from `floor` up, so the line stays in one register as
    // chords change; 'v' takes the chord tone just below it.
    const int root = lowest_at_or_above(chord.root, floor);
    const int midi = chord_tone(chord, root, step == 'v' ? -1 : step - '0');
    note(channel, {start + row, length, midi, instrument, volume});
  });
}

void ScoreBuilder::drums(int channel, int bar, int bars, const DrumKit& kit, const std::string& pattern) {
  const int start = rows_at(bar);
  const std::string steps = steps_of(pattern);
  for (int row = 0; row < bars * kRowsPerBar; ++row) {
    const char step = steps[static_cast<size_t>(row) % steps.size()];
    if (step == kHold) continue;
    // A lower-case letter plays the same drum at half volume.
    const bool soft = step >= 'a' && step <= 'z';
    const auto hit = kit.find(soft ? static_cast<char>(step - 'a' + 'A') : step);
    if (hit == kit.end()) throw std::runtime_error(score_.title + ": no drum '" + step + "' in the kit");
    // Length 0 lets the drum ring until the channel's next note, which is why this does not go
    // through walk_steps and its lengths.
    note(channel, {start + row, 0, hit->second.midi, hit->second.instrument,
                   soft ? hit->second.volume / 2 : hit->second.volume});
  }
}

void ScoreBuilder::chord_stabs(int channel, int bar, int bars, int instrument, const ChordChart& chart,
                               const std::string& rhythm, int floor, int volume) {
  const int start = rows_at(bar);
  walk_steps(rhythm, bars * kRowsPerBar, [&](int row, int length, char step) {
    if (step != 'x') throw std::runtime_error(score_.title + ": '" + step + "' is no chord-stab step");
    const Chord& chord = chart.at(row % chart.rows);
    // One channel plays the whole chord as an arpeggio over its root. A chord of only 0 and 7
    // gives 7 and 12 here; a bare root gives 0 and 12, so the parameter is never 0, which would
    // mean no effect.
    const int third = chord.intervals.size() > 1 ? chord.intervals[1] : 0;
    const int fifth = chord.intervals.size() > 2 ? chord.intervals[2] : 12;
    ScoreNote stab{start + row, length, lowest_at_or_above(chord.root, floor), instrument, volume};
    stab.effect = kArpeggio;
    // Four bits for each interval, hence the limit of 15: a minor chord's 3 and 7 give 0x37. Tones
    // past the third one are left out.
    stab.param = std::min(third, 15) << 4 | std::min(fifth, 15);
    note(channel, stab);
  });
}

void ScoreBuilder::pad(const std::vector<int>& channels, const std::vector<int>& instruments, int bar, int bars,
                       const ChordChart& chart, int floor, int volume) {
  if (instruments.size() != channels.size()) throw std::runtime_error(score_.title + ": a pad needs an instrument a voice");
  std::vector<int> previous;
  for (int row = 0; row < bars * kRowsPerBar;) {
    const Chord& chord = chart.at(row % chart.rows);
    // Up to the next chord change or the end of the pad, whichever is first; the loop then steps
    // from chord to chord.
    const int length = std::min(chord.row + chord.length - row % chart.rows, bars * kRowsPerBar - row);
    // Every chord tone within the octave above `floor`, then the voicing:
    // consecutive tones, starting where it moves least from the last one.
    std::vector<int> pool;
    // Each tone is taken in the octave from `floor` and again an octave higher, so a three-note
    // chord offers six notes. Sorting puts neighbouring tones side by side for the window below.
    for (int octave = 0; octave < 2; ++octave)
      for (int interval : chord.intervals) pool.push_back(lowest_at_or_above((chord.root + interval) % 12, floor) + 12 * octave);
    std::sort(pool.begin(), pool.end());
    std::vector<int> best;
    int best_motion = 1 << 30;
    for (size_t first = 0; first + channels.size() <= pool.size(); ++first) {
      std::vector<int> voicing(pool.begin() + static_cast<long>(first), pool.begin() + static_cast<long>(first + channels.size()));
      int motion = 0;
      for (size_t v = 0; v < voicing.size() && v < previous.size(); ++v) motion += std::abs(voicing[v] - previous[v]);
      // The first chord has nothing to move from, so the voicing nearest the floor wins.
      if (previous.empty()) motion = voicing[0] - floor;
      // With floor 60, C major starts as 60 64 67. F major then offers 60 65 69, moving 0 + 1 + 2
      // = 3, against 65 69 72, moving 15, so the first is kept. On a tie the lower voicing stays.
      if (motion < best_motion) {
        best_motion = motion;
        best = voicing;
      }
    }
    // Voice v keeps its channel and instrument throughout, which is what makes the motion measured
    // above the motion heard in each channel.
    for (size_t v = 0; v < channels.size(); ++v)
      note(channels[v], {rows_at(bar) + row, length, best[v], instruments[v], volume});
    previous = best;
    row += length;
  }
}

Score ScoreBuilder::finish(int bars) {
  score_.rows = rows_at(bars);
  for (const std::vector<ScoreNote>& part : score_.parts) {
    // The last note is the latest one because note() keeps parts sorted. Only its start is
    // checked; its length may run past the end.
    if (!part.empty() && part.back().row >= score_.rows)
      throw std::runtime_error(score_.title + ": a note after the end of the song");
  }
  return score_;
}

}  // namespace sounds
