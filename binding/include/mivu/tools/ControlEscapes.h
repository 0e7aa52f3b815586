#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// `text` as a log line or a terminal may show it: every control character
// written as an escape, so that text from outside cannot start a line of
// its own, steer the terminal or turn the text behind it around. Line
// feed, carriage return and tab become "\n", "\r" and "\t"; the other
// bytes below 0x20 and 0x7F become "\xNN" (ESC: "\x1b"). In text that is
// valid UTF-8, the C1 controls U+0080 to U+009F and the bidirectional
// embeddings, overrides and isolates U+202A to U+202E and U+2066 to U+2069
// become "\u0080" to "\u009f", "\u202a" and so on; in text that is not,
// every byte from 0x80 to 0x9F becomes "\x80" to "\x9f". Every other byte,
// a backslash among them, stays, so escaping escaped text changes nothing.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace mivu::tools
