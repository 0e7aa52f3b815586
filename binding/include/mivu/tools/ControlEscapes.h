#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// `text` as a log line or a terminal may show it: every control character
// written as an escape, so that text from outside cannot start a line of
// its own, steer the terminal or turn the text behind it around. Line
// feed, carriage return and tab become "\n", "\r" and "\t"; the other
// bytes below 0x20 and 0x7F become "\xNN" (ESC: "\x1b"). In text that is
// valid UTF-8, the C1 controls U+0080 to U+009F, the line and paragraph
// separators U+2028 and U+2029, and the bidirectional marks U+061C, U+200E
// and U+200F, embeddings and overrides U+202A to U+202E and isolates
// U+2066 to U+2069 become "\u0080" to "\u009f", "\u2028" and so on; in
// text that is not, every byte from 0x80 to 0x9F becomes "\x80" to "\x9f".
// Every other byte, a backslash among them, stays, so escaping escaped text
// changes nothing.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace mivu::tools
