// Writes a Score bar by bar from note text, chord charts and step patterns.
//
// Step patterns give one character a row (spaces are ignored) and repeat
// over the bars they are asked to fill:
//   tones (bass lines, arpeggios, counter-lines): a digit plays that chord
//     tone counting up from the root through the chord and its octaves
//     (0 root, 1 third, 2 fifth, 3 the octave of a triad or the seventh of a
//     seventh chord, ...), "v" the chord tone just below the root, "."
//     holds, "-" lets go;
//   drums: a kit letter plays that drum, a lower-case letter plays it soft,
//     "." nothing;
//   chord stabs: "x" plays the chord, "." holds it, "-" lets go.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chords.h"
#include "score.h"

namespace sounds {

struct DrumHit {
  int instrument;
  int midi;
  int volume;
};

using DrumKit = std::map<char, DrumHit>;

class ScoreBuilder {
 public:
  ScoreBuilder(std::string title, ModuleFormat format, int channels, int tempo, int speed = 6);

  ModuleFormat format() const { return format_; }

  // Adds an instrument and returns its index.
  int add_instrument(InstrumentSound sound);

  // A drum instrument for each letter of `letters` (see drums.h), all at
  // `volume`; "L" adds a low tom, the tom tuned down.
  DrumKit drum_kit(const std::string& letters, int volume);

  // The notes of `text` (see notation.h) from `bar` on, `transpose`
  // semitones up and `delay` rows late (an echo). Answers the bars the text
  // fills.
  int melody(int channel, int bar, int instrument, const std::string& text, int volume, int transpose = 0,
             int delay = 0);

  // `bars` bars of a tones pattern over `chart` (repeated as needed), roots
  // at the lowest note at or above `floor`.
  void tones(int channel, int bar, int bars, int instrument, const ChordChart& chart, const std::string& pattern,
             int floor, int volume);

  // `bars` bars of a drum pattern.
  void drums(int channel, int bar, int bars, const DrumKit& kit, const std::string& pattern);

  // `bars` bars of whole chords on one channel, played as a fast arpeggio
  // (the module arpeggio effect) in the rhythm of a chord-stab pattern.
  void chord_stabs(int channel, int bar, int bars, int instrument, const ChordChart& chart,
                   const std::string& rhythm, int floor, int volume);

  // `bars` bars of held chords, one voice a channel (voice v on channels[v]
  // with instruments[v]), each chord voiced close to the one before, from
  // `floor` up.
  void pad(const std::vector<int>& channels, const std::vector<int>& instruments, int bar, int bars,
           const ChordChart& chart, int floor, int volume);

  // One note as it is.
  void note(int channel, const ScoreNote& note);

  // The song of `bars` bars.
  Score finish(int bars);

 private:
  int rows_at(int bar) const { return bar * kRowsPerBar; }
  void check_channel(int channel) const;

  static constexpr int kRowsPerBar = 16;

  ModuleFormat format_;
  Score score_;
};

}  // namespace sounds
