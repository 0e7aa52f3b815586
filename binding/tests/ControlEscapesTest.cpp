#include "mivu/tools/ControlEscapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mivu::tools::EscapeControlCharacters;

TEST(ControlEscapes, EveryControlCharacterIsWrittenAsAnEscape) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"Clearing session a\nb", "Clearing session a\\nb"},
      {"a\r\nforged line", "a\\r\\nforged line"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"tab\there\x7f", "tab\\there\\x7f"},
      {"c1 \xC2\x9B" "31m \xC2\x85", "c1 \\u009b31m \\u0085"},
      {"bidi \xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE.",
       "bidi \\u202a\\u202b\\u202c\\u202d\\u202e."},
      {"isolates \xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9.", "isolates \\u2066\\u2067\\u2068\\u2069."},
      {"separators \xE2\x80\xA8\xE2\x80\xA9 marks \xE2\x80\x8E\xE2\x80\x8F\xD8\x9C.",
       "separators \\u2028\\u2029 marks \\u200e\\u200f\\u061c."},
      {"kept: caf\xC3\xA9 \xC2\xA0 \\n \xE2\x80\xA7 \xE2\x80\xAF \xE2\x80\x8D \xE2\x81\xA5 \xE2\x81\xAA \xD8\x9B \xC3\x9B",
       "kept: caf\xC3\xA9 \xC2\xA0 \\n \xE2\x80\xA7 \xE2\x80\xAF \xE2\x80\x8D \xE2\x81\xA5 \xE2\x81\xAA \xD8\x9B \xC3\x9B"},
      // Not UTF-8: every byte from 0x80 to 0x9F is a C1 control to a
      // terminal that reads bytes, even inside a sequence that would be one.
      {"latin-1 \x9B" "31m caf\xE9 \x85\x80\x9F\xA0", "latin-1 \\x9b31m caf\xE9 \\x85\\x80\\x9f\xA0"},
      {"\xC3\x9B\xE2\x80\xAE\xFF", "\xC3\\x9b\xE2\\x80\xAE\xFF"},
      {"overlong \xC0\x80", "overlong \xC0\\x80"},
      {"cut \xC2", "cut \xC2"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
    EXPECT_EQ(EscapeControlCharacters(c.shown), c.shown) << "escaped again: " << c.shown;
  }
}

}  // namespace
