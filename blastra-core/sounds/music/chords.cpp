/*
 * Reads a chord chart from text into chords laid end to end and answers which one sounds at a row.
 * parse_chords splits the text at white space and takes each name apart through root_of and
 * qualities; a token it cannot read ends the parse with a runtime_error quoting it. Roots are
 * pitch classes 0 to 11 with C as 0, which lowest_at_or_above turns into actual notes.
 */
#include "chords.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

[[noreturn]] void fail(const std::string& token, const std::string& why) {
  throw std::runtime_error("chord chart: '" + token + "': " + why);
}

const std::map<std::string, std::vector<int>>& qualities() {
  static const std::map<std::string, std::vector<int>> table = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},      {"sus2", {0, 2, 7}},   {"sus4", {0, 5, 7}},
      {"5", {0, 7}},           {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},  {"add9", {0, 4, 7, 14}},
  };
  return table;
}

int root_of(const std::string& token, size_t* used) {
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (token.empty() || token[0] < 'A' || token[0] > 'G') fail(token, "no root");
  int root = kNatural[token[0] - 'A'];
  *used = 1;
  // Whatever follows the accidental is the quality: "Bbm7" gives root 10, two characters used and
  // "m7" left.
  if (token.size() > 1 && (token[1] == '#' || token[1] == 'b')) {
    root += token[1] == '#' ? 1 : -1;
    *used = 2;
  }
  // Adding 12 first keeps Cb from going negative: -1 becomes 11, and B# wraps from 12 to 0.
  return (root + 12) % 12;
}

}  // namespace

const Chord& ChordChart::at(int row) const {
  // Chords lie in row order, so the first one ending after `row` is the match. Rows past the end
  // get the last chord, which is why a chart must not be empty.
  for (const Chord& chord : chords) {
    if (row < chord.row + chord.length) return chord;
  }
  return chords.back();
}

ChordChart parse_chords(const std::string& text, int rows_per_bar) {
  ChordChart chart{{}, 0};
  std::istringstream tokens(text);
  std::string token;
  while (tokens >> token) {
    if (token == "|") {
      // A bar line is only a check that the rows so far fill whole bars; it adds none.
      if (chart.rows % rows_per_bar != 0) fail(token, "bar line at row " + std::to_string(chart.rows));
      continue;
    }
    std::string name = token;
    int length = rows_per_bar;
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
      try {
        length = std::stoi(name.substr(colon + 1));
      } catch (const std::logic_error&) {
        fail(token, "bad length");
      }
      name.resize(colon);
    }
    if (length <= 0) fail(token, "bad length");
    size_t used = 0;
    const int root = root_of(name, &used);
    const auto quality = qualities().find(name.substr(used));
    if (quality == qualities().end()) fail(token, "unknown quality");
    chart.chords.push_back({chart.rows, length, root, quality->second});
    chart.rows += length;
  }
  if (chart.chords.empty()) fail(text, "no chord");
  return chart;
}

int lowest_at_or_above(int pitch_class, int floor) {
  // Goes down to the C at or below the floor, then up to the pitch class. For class 2 and floor 40
  // that is 36 + 2 = 38, below the floor, so 50 is returned. The double remainder keeps this right
  // for negative floors.
  int note = floor - ((floor % 12) + 12) % 12 + pitch_class;
  if (note < floor) note += 12;
  return note;
}

}  // namespace sounds
