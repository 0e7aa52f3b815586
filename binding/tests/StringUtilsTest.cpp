#include <gtest/gtest.h>

#include "mivu/tools/StringUtils.h"

namespace {

using mivu::tools::StringUtils;

TEST(Format, FillsTheFirstBufferAndGrowsPastIt) {
  for (const size_t length : {size_t{0}, size_t{1}, size_t{511}, size_t{512}, size_t{513}, size_t{5000}}) {
    const std::string filler(length, 'q');
    // Arguments after the long one must survive the second attempt, which
    // needs its own copy of the argument list.
    EXPECT_EQ(StringUtils::Format("%s|%d|%s", filler.c_str(), 42, "end"), filler + "|42|end") << length;
    EXPECT_EQ(StringUtils::Format("%s", filler.c_str()), filler) << length;
  }
}

// Reaches FormatV with formats the compiler's format check would refuse.
std::string FormatUnchecked(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringUtils::FormatV(format, args);
  va_end(args);
  return text;
}

TEST(Format, NullOrEmptyFormatGivesEmptyText) {
  EXPECT_EQ(StringUtils::Format("%s", ""), "");
  EXPECT_EQ(FormatUnchecked(""), "");
  EXPECT_EQ(FormatUnchecked(nullptr), "");
}

TEST(Replace, ReplacesLeftToRightWithoutRescanningInsertedText) {
  const struct {
    const char* text;
    const char* search;
    const char* replacement;
    int count;
    const char* result;
  } cases[] = {
      {"aaa", "a", "aa", 3, "aaaaaa"},
      {"aaa", "", "x", 0, "aaa"},
      {"abcabc", "bc", "", 2, "aa"},
      {"a.b.c", ".", "::", 2, "a::b::c"},
      {"aaaa", "aa", "a", 2, "aa"},
      {"none here", "zz", "y", 0, "none here"},
      {"", "a", "b", 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(StringUtils::Replace(text, c.search, c.replacement), c.count) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

}  // namespace
