// The note text and chord charts the songs are written in, and the mistakes
// that must stop the build instead of making wrong music.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "chords.h"
#include "notation.h"

namespace sounds {
namespace {

TEST(NoteText, NotesRestsHoldsAndMarks) {
  const WrittenLine line = parse_notes("c4:4 d#4:2 r:2 eb5 _:6 | bb3:16~! | a4:1? b4 r:14");
  struct Expected {
    int row, length, midi;
    bool vibrato;
    int accent;
  };
  const Expected expected[] = {
      {0, 4, 60, false, 0}, {4, 2, 63, false, 0},  {8, 8, 75, false, 0},
      {16, 16, 58, true, 1}, {32, 1, 69, false, -1}, {33, 1, 71, false, 0},
  };
  ASSERT_EQ(line.notes.size(), std::size(expected));
  for (size_t i = 0; i < line.notes.size(); ++i) {
    const WrittenNote& note = line.notes[i];
    EXPECT_EQ(note.row, expected[i].row) << i;
    EXPECT_EQ(note.length, expected[i].length) << i;
    EXPECT_EQ(note.midi, expected[i].midi) << i;
    EXPECT_EQ(note.vibrato, expected[i].vibrato) << i;
    EXPECT_EQ(note.accent, expected[i].accent) << i;
  }
  EXPECT_EQ(line.rows, 48);
}

TEST(NoteText, MistakesAreRefused) {
  const char* const kBad[] = {
      "c4:4 |",        // a bar line inside a bar
      "h4:4",          // no such note
      "c:4",           // no octave
      "c45:4",         // two octave digits
      "c4",            // no length yet
      "c4:0",          // an empty note
      "c4:2x",         // a length with a tail
      "r:4 _:4",       // nothing to hold
      "c4:4 r:2 _:2",  // a hold after a rest
  };
  for (const char* text : kBad) EXPECT_THROW(parse_notes(text), std::runtime_error) << text;
}

TEST(ChordCharts, RootsQualitiesAndLengths) {
  const ChordChart chart = parse_chords("Dm Bb:8 C#7:8 | F#m7 Ebmaj7 Gsus4:4 A5:12");
  struct Expected {
    int row, length, root;
    std::vector<int> intervals;
  };
  const Expected expected[] = {
      {0, 16, 2, {0, 3, 7}},       {16, 8, 10, {0, 4, 7}},      {24, 8, 1, {0, 4, 7, 10}},
      {32, 16, 6, {0, 3, 7, 10}},  {48, 16, 3, {0, 4, 7, 11}},  {64, 4, 7, {0, 5, 7}},
      {68, 12, 9, {0, 7}},
  };
  ASSERT_EQ(chart.chords.size(), std::size(expected));
  for (size_t i = 0; i < chart.chords.size(); ++i) {
    EXPECT_EQ(chart.chords[i].row, expected[i].row) << i;
    EXPECT_EQ(chart.chords[i].length, expected[i].length) << i;
    EXPECT_EQ(chart.chords[i].root, expected[i].root) << i;
    EXPECT_EQ(chart.chords[i].intervals, expected[i].intervals) << i;
  }
  EXPECT_EQ(chart.rows, 80);
  EXPECT_EQ(chart.at(20).root, 10);
  EXPECT_EQ(chart.at(500).root, 9) << "past the end: the last chord";
}

TEST(ChordCharts, MistakesAreRefused) {
  for (const char* text : {"", "H", "Cmaj9", "C:0", "C:8 |", "c"})
    EXPECT_THROW(parse_chords(text), std::runtime_error) << text;
}

TEST(ChordCharts, LowestNoteOfAPitchClass) {
  EXPECT_EQ(lowest_at_or_above(2, 38), 38);  // D2 itself
  EXPECT_EQ(lowest_at_or_above(0, 38), 48);  // C above D2
  EXPECT_EQ(lowest_at_or_above(11, 36), 47);
}

}  // namespace
}  // namespace sounds
