/*
 * Turns note text into notes with absolute rows, and note names into MIDI numbers. parse_notes
 * walks the tokens once, keeping the running row in `line.rows` and the last length for tokens
 * that leave theirs out. Each token loses its marks, then its length, and what remains is a hold,
 * a rest or a name for parse_pitch. Errors all leave through fail as std::runtime_error.
 */
#include "notation.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

[[noreturn]] void fail(const std::string& token, const std::string& why) {
  throw std::runtime_error("note text: '" + token + "': " + why);
}

int pitch_class(char name) {
  switch (name) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
  }
}

}  // namespace

// "c4" gives 0 + 12 * 5 = 60 and "bb2" gives 11 - 1 + 36 = 46: a first b is the note, a second one
// the flat.
int parse_pitch(const std::string& name) {
  if (name.empty() || pitch_class(name[0]) < 0) fail(name, "not a note name");
  int pitch = pitch_class(name[0]);
  size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) pitch += name[at++] == '#' ? 1 : -1;
  // The size test comes first, so name[at] is read only when exactly one character is left.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) fail(name, "needs one octave digit");
  return pitch + 12 * (name[at] - '0' + 1);
}

WrittenLine parse_notes(const std::string& text, int rows_per_bar) {
  WrittenLine line{{}, 0};
  std::istringstream tokens(text);
  std::string token;
  int length = 0;
  while (tokens >> token) {
    if (token == "|") {
      // Checks the position without moving it, so a bar line takes no time and leaves the carried
      // length alone.
      if (line.rows % rows_per_bar != 0) fail(token, "bar line at row " + std::to_string(line.rows));
      continue;
    }
    std::string body = token;
    bool vibrato = false;
    int accent = 0;
    while (!body.empty() && (body.back() == '~' || body.back() == '!' || body.back() == '?')) {
      if (body.back() == '~') vibrato = true;
      if (body.back() == '!') accent = 1;
      if (body.back() == '?') accent = -1;
      body.pop_back();
    }
    const size_t colon = body.find(':');
    if (colon != std::string::npos) {
      try {
        size_t used = 0;
        length = std::stoi(body.substr(colon + 1), &used);
        // Rejects trailing characters, as in "c5:4x". The catch below takes only the
        // std::logic_error family that stoi throws, so this runtime_error passes through it.
        if (used + colon + 1 != body.size()) fail(token, "bad length");
      } catch (const std::logic_error&) {
        fail(token, "bad length");
      }
      body.resize(colon);
    }
    // Catches a first token without a length as well as a written zero or negative one.
    if (length <= 0) fail(token, "no length");
    if (body == "_") {
      // The last note must end exactly here: in "c5:4 r:4 _:4" it ends at row 4 while the text is
      // at row 8, so the hold fails.
      if (line.notes.empty() || line.notes.back().row + line.notes.back().length != line.rows)
        fail(token, "nothing to hold");
      line.notes.back().length += length;
    } else if (body != "r") {
      line.notes.push_back({line.rows, length, parse_pitch(body), vibrato, accent});
    }
    line.rows += length;
  }
  return line;
}

}  // namespace sounds
