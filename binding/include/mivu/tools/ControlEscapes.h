#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// `text` as a log line or a terminal may show it: every control character
// written as an escape, so that text from outside cannot start a line of
// its own or steer the terminal. Line feed, carriage return and tab become
// "\n", "\r" and "\t"; the other bytes below 0x20 and 0x7F become "\xNN"
// (ESC: "\x1b"); the C1 controls U+0080 to U+009F, written in UTF-8, become
// "\u0080" to "\u009f". Every other byte, a backslash among them, stays.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace mivu::tools
