/*
 * Turns the script text into a sorted list of changes per port and answers which buttons are held
 * at a frame. Parse cuts the text into lines and words, checks the fields from left to right and
 * stops at the first fault. Each change holds the full button mask, not a difference, so ButtonsAt
 * needs just the latest change at or before the frame.
 */
#include "pad_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <libretro.h>

namespace retrorun {
namespace {

struct ButtonName {
  std::string_view name;
  unsigned id;
};

// An id is also the button's bit number in the mask; all are below 16, so they fit uint16_t.
constexpr ButtonName kButtons[] = {
    {"B", RETRO_DEVICE_ID_JOYPAD_B},       {"Y", RETRO_DEVICE_ID_JOYPAD_Y},
    {"SELECT", RETRO_DEVICE_ID_JOYPAD_SELECT}, {"START", RETRO_DEVICE_ID_JOYPAD_START},
    {"UP", RETRO_DEVICE_ID_JOYPAD_UP},     {"DOWN", RETRO_DEVICE_ID_JOYPAD_DOWN},
    {"LEFT", RETRO_DEVICE_ID_JOYPAD_LEFT}, {"RIGHT", RETRO_DEVICE_ID_JOYPAD_RIGHT},
    {"A", RETRO_DEVICE_ID_JOYPAD_A},       {"X", RETRO_DEVICE_ID_JOYPAD_X},
    {"L", RETRO_DEVICE_ID_JOYPAD_L},       {"R", RETRO_DEVICE_ID_JOYPAD_R},
    {"L2", RETRO_DEVICE_ID_JOYPAD_L2},     {"R2", RETRO_DEVICE_ID_JOYPAD_R2},
    {"L3", RETRO_DEVICE_ID_JOYPAD_L3},     {"R3", RETRO_DEVICE_ID_JOYPAD_R3},
};

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter since toupper is undefined for negative values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The words are views into line, valid only while the script text lives. A carriage return counts
// as space, so CRLF files parse too.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number* value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, *value);
  // The whole word must be used up: "12x" fails, as do "-1" for an unsigned type and a number too
  // large for it.
  return error == std::errc() && stop == end;
}

// The button mask of a BUTTONS word, or an error text.
std::optional<uint16_t> ParseButtons(std::string_view word, std::string* error) {
  if (word == "-") return uint16_t{0};
  uint16_t mask = 0;
  size_t at = 0;
  while (true) {
    const size_t comma = word.find(',', at);
    const std::string_view name = word.substr(at, comma == std::string_view::npos ? word.npos : comma - at);
    const auto found = std::find_if(std::begin(kButtons), std::end(kButtons),
                                    [&](const ButtonName& button) { return EqualIgnoringCase(button.name, name); });
    if (found == std::end(kButtons)) {
      *error = name.empty() ? "empty button name in '" + std::string(word) + "'"
                            : "unknown button '" + std::string(name) + "'";
      return std::nullopt;
    }
    // "A,START" gives 0x0100 | 0x0008 = 0x0108; a name given twice changes nothing. A trailing
    // comma leads to an empty name and is refused above.
    mask = static_cast<uint16_t>(mask | (1u << found->id));
    if (comma == std::string_view::npos) return mask;
    at = comma + 1;
  }
}

}  // namespace

std::optional<PadScript> PadScript::Parse(std::string_view text, std::string* error) {
  PadScript script;
  size_t line_number = 0;
  size_t at = 0;
  // The last line sets at to size + 1, which ends the loop. Text ending in a newline gives one
  // more, empty line, which is skipped.
  while (at <= text.size()) {
    const size_t newline = text.find('\n', at);
    std::string_view line = text.substr(at, newline == std::string_view::npos ? text.npos : newline - at);
    at = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    ++line_number;
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) continue;

    const std::string where = "line " + std::to_string(line_number) + ": ";
    uint64_t frame = 0;
    unsigned port = 0;
    std::string fault;
    if (words.size() != 3) {
      fault = "expected FRAME PORT BUTTONS";
    } else if (!ParseNumber(words[0], &frame)) {
      fault = "frame '" + std::string(words[0]) + "' is not a whole number";
    } else if (!ParseNumber(words[1], &port) || port >= kPortCount) {
      fault = "port '" + std::string(words[1]) + "' is not 0 to 7";
    }
    std::optional<uint16_t> buttons;
    // Stays empty after an earlier fault, so one test below catches both kinds of error.
    if (fault.empty()) buttons = ParseButtons(words[2], &fault);
    if (!buttons) {
      *error = where + fault;
      return std::nullopt;
    }
    script.changes_[port].push_back({frame, *buttons});
  }
  for (auto& changes : script.changes_) {
    // The sort must be stable: the later of two lines for one frame has to stay behind the other
    // to win.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.frame < b.frame; });
  }
  return script;
}

uint16_t PadScript::ButtonsAt(uint64_t frame, unsigned port) const {
  if (port >= kPortCount) return 0;
  const auto& changes = changes_[port];
  // Finds the first change after frame; the one before it is in force. With changes at 10 and 20,
  // frame 15 gets that of 10, frame 20 that of 20, and frame 9 gets 0.
  const auto after = std::upper_bound(changes.begin(), changes.end(), frame,
                                      [](uint64_t value, const Change& change) { return value < change.frame; });
  return after == changes.begin() ? 0 : std::prev(after)->buttons;
}

}  // namespace retrorun
