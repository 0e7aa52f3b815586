// Chord charts: the harmony a song's bass, arpeggios and pads follow.
//
// A chart is text of chord names separated by spaces, each lasting a bar
// (16 rows) unless it ends in ":rows": "Dm Bb:8 C:8 | A7". A name is a
// root (A..G, then # or b) and a quality: nothing (major), m, 7, m7, maj7,
// dim, sus2, sus4, 5 (root and fifth), 6, m6, add9. "|" must fall on a
// bar line.
#pragma once

#include <string>
#include <vector>

namespace sounds {

struct Chord {
  int row;     // from the start of the chart
  int length;  // rows
  int root;    // pitch class 0..11 (0 is C)
  std::vector<int> intervals;  // semitones above the root, ascending, 0 first
};

struct ChordChart {
  std::vector<Chord> chords;
  int rows;

  // The chord sounding at `row` (the last one past the end).
  const Chord& at(int row) const;
};

// Parses `text`; throws std::runtime_error naming the bad chord.
ChordChart parse_chords(const std::string& text, int rows_per_bar = 16);

// The lowest MIDI note of pitch class `pitch_class` at or above `floor`.
int lowest_at_or_above(int pitch_class, int floor);

}  // namespace sounds
