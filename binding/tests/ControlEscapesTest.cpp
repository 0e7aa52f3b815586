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
      {"kept: caf\xC3\xA9 \xC2\xA0 \\n \xE2\x80\xA8", "kept: caf\xC3\xA9 \xC2\xA0 \\n \xE2\x80\xA8"},
      {"cut \xC2", "cut \xC2"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
}

}  // namespace
