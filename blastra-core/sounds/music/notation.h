// The note text in which the songs are written.
//
// Time counts in rows, sixteenth notes: 4 a beat, 16 a 4/4 bar. Tokens are
// separated by spaces:
//   c5:4    a note (name a..g, then # or b, then the octave; c4 is middle C)
//           held for 4 rows; the ":rows" part may be left out, and then the
//           token lasts as long as the one before it
//   r:8     a rest
//   _:4     holds the note before for 4 rows more
//   |       a bar line: the text must have reached a whole bar there
// A note may end in "~" (vibrato while it is held) and in "!" (accented)
// or "?" (soft).
#pragma once

#include <string>
#include <vector>

namespace sounds {

struct WrittenNote {
  int row;     // from the start of the text
  int length;  // rows
  int midi;
  bool vibrato;
  int accent;  // +1 accented, -1 soft, 0 plain
};

struct WrittenLine {
  std::vector<WrittenNote> notes;
  int rows;  // the whole text's length, rests included
};

// Parses `text`; throws std::runtime_error naming the bad token.
WrittenLine parse_notes(const std::string& text, int rows_per_bar = 16);

// The MIDI number of a note name such as "c#4" or "bb2".
int parse_pitch(const std::string& name);

}  // namespace sounds
