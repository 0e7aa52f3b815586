/*
 * Checks the string functions mostly through tables of inputs and expected results. Small helpers
 * give the in-place functions a writable copy, free what the allocating ones return and hide the
 * differing signatures of the two variants. Tests for functions that only one variant has are
 * compiled for that variant alone.
 */
#include "text/string_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "variant.h"

namespace {

// The strings under test come from malloc or strdup, so delete would be the wrong release.
struct FreeDeleter {
  void operator()(void* p) const { free(p); }
};
using Owned = std::unique_ptr<char, FreeDeleter>;

// The trims write into their argument, so each call gets a fresh copy and the literal stays
// untouched.
std::string Trimmed(const char* text, char* (*trim)(char*)) {
  std::string copy = text;
  return trim(copy.data());
}

TEST(StringTrim, TrimsExactlyTabLineFeedReturnAndSpace) {
  struct Case {
    const char* text;
    const char* both;
    const char* left;
    const char* right;
  };
  // Vertical tab and form feed are white space to isspace but not to these functions, so they stay
  // and also shield the blanks behind them.
  const Case cases[] = {
      {"\t  ", "", "", ""},
      {"\v a ", "\v a", "\v a ", "\v a"},
      {" \f", "\f", "\f", " \f"},
      {"\r\n x y\t\n", "x y", "x y\t\n", "\r\n x y"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trimmed(c.text, string_trim_whitespace), c.both) << c.text;
    EXPECT_EQ(Trimmed(c.text, string_trim_whitespace_left), c.left) << c.text;
    EXPECT_EQ(Trimmed(c.text, string_trim_whitespace_right), c.right) << c.text;
  }
}

TEST(StringNumber, ParsesOnlyWholeNumbers) {
  struct Case {
    const char* text;
    unsigned decimal;
    unsigned hex_current;
    unsigned hex_legacy;
  };
  // The variants differ only for "F" and "7": the current one refuses hex texts shorter than two
  // characters. A sign or leading blank gives 0 everywhere.
  const Case cases[] = {
      {"0042", 42, 0x42, 0x42}, {"12a", 0, 0x12a, 0x12a}, {"0x1F", 0, 31, 31}, {"0x", 0, 0, 0},
      {"F", 0, 0, 15},          {"7", 7, 0, 7},           {"0XaB", 0, 171, 171}, {"0xg1", 0, 0, 0},
      {"", 0, 0, 0},            {" 1", 0, 0, 0},          {"-1", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_to_unsigned(c.text), c.decimal) << c.text;
    EXPECT_EQ(string_hex_to_unsigned(c.text), kLegacyVariant ? c.hex_legacy : c.hex_current) << c.text;
  }
  EXPECT_EQ(string_to_unsigned(nullptr), 0u);
  EXPECT_EQ(string_hex_to_unsigned(nullptr), 0u);
}

std::vector<std::string> Tokens(const char* text, const char* delimiter) {
  std::string copy = text;
  char* cursor = copy.data();
  std::vector<std::string> tokens;
  // An empty token is still a non-null pointer, so only the end of the text stops the loop, or a
  // failed allocation.
  while (char* token = string_tokenize(&cursor, delimiter)) {
    tokens.emplace_back(token);
    free(token);
  }
  // A failed allocation would leave the cursor set, so null shows that the last token was really
  // reached.
  EXPECT_EQ(cursor, nullptr);
  return tokens;
}

TEST(StringTokenize, SplitsAtEveryWholeDelimiter) {
  EXPECT_EQ(Tokens("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  // A single colon is only part of the delimiter and stays in the token.
  EXPECT_EQ(Tokens("a::b:c", "::"), (std::vector<std::string>{"a", "b:c"}));
  EXPECT_EQ(Tokens("a,", ","), (std::vector<std::string>{"a", ""}));

  char text[] = "a,b";
  char* cursor = text;
  EXPECT_EQ(string_tokenize(&cursor, ""), nullptr);
  EXPECT_EQ(string_tokenize(&cursor, nullptr), nullptr);
  // Refused calls must not move the cursor.
  EXPECT_EQ(cursor, text);
}

// Derives the lengths for the variant that takes them, with 0 for null pointers, so that one table
// serves both.
Owned Replace(const char* text, const char* pattern, const char* replacement) {
#if GAME_SUPPORT_LEGACY
  return Owned(string_replace_substring(text, pattern, replacement));
#else
  return Owned(string_replace_substring(text, pattern, pattern ? strlen(pattern) : 0, replacement,
                                        replacement ? strlen(replacement) : 0));
#endif
}

TEST(StringReplaceSubstring, ReplacesNonOverlappingLeftToRight) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
  };
  // In "aaa" the first match uses up two bytes and the third stays, giving "ba". Each match in
  // "abcabc" adds two bytes: 6 - 2 + 6 = 10. An empty or null pattern and a null replacement give
  // an unchanged copy.
  const Case cases[] = {
      {"aaa", "aa", "b", "ba"},  {"abcabc", "b", "XYZ", "aXYZcaXYZc"}, {"abc", "abc", "", ""},
      {"abc", "", "x", "abc"},   {"abc", nullptr, "x", "abc"},         {"abc", "b", nullptr, "abc"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    Owned result = Replace(c.text, c.pattern, c.replacement);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result.get(), c.expected) << c.text;
  }
  // Only a null text gives null here; every case above returns a string.
  EXPECT_EQ(Replace(nullptr, "a", "b"), nullptr);
}

TEST(StringCase, SearchesAndChangesCase) {
  const char* text = "Hello World";
  EXPECT_EQ(strcasestr_retro__(text, "WORLD"), text + 6);
  // An empty needle matches at the start of the text.
  EXPECT_EQ(strcasestr_retro__(text, ""), text);
  EXPECT_EQ(strcasestr_retro__("ab", "abc"), nullptr);
  EXPECT_EQ(strcasestr_retro__(text, "x"), nullptr);

  // The tab does not start a word, so "world" keeps its small letter.
  std::string words = "hello big\tworld";
  EXPECT_STREQ(string_ucwords(words.data()), "Hello Big\tworld");
  std::string mixed = "MiXed 1";
  EXPECT_STREQ(string_to_upper(mixed.data()), "MIXED 1");
  EXPECT_STREQ(string_to_lower(mixed.data()), "mixed 1");
}

TEST(StringEdit, RemovesAndReplacesCharacters) {
  std::string text = "a-b--c";
  string_replace_all_chars(text.data(), '-', '+');
  EXPECT_STREQ(text.c_str(), "a+b++c");
  string_remove_all_chars(text.data(), '+');
  // Compared as a C string, because the std::string still has its old size of 6 after the text
  // inside became shorter.
  EXPECT_STREQ(text.c_str(), "abc");

  char* stored = string_init("first");
  string_set(&stored, "second");
  EXPECT_STREQ(stored, "second");
  // Setting null frees "second", so nothing is left to release.
  string_set(&stored, nullptr);
  EXPECT_EQ(stored, nullptr);
  EXPECT_EQ(string_init(nullptr), nullptr);
}

#if GAME_SUPPORT_LEGACY
// n counts the terminator, as a buffer size does: 3 keeps two characters of "abcdef", and 1 keeps
// none. With 0 the bounded copy writes nothing, and the empty result comes from the byte strldup
// sets beforehand.
TEST(StringLegacy, StrldupCopiesLikeStrlcpyWithSizeN) {
  const struct {
    const char* text;
    size_t n;
    const char* expected;
  } cases[] = {{"abcdef", 3, "ab"}, {"ab", 5, "ab"}, {"abc", 4, "abc"}, {"abc", 1, ""}, {"abc", 0, ""}};
  for (const auto& c : cases) {
    Owned copy(strldup(c.text, c.n));
    EXPECT_STREQ(copy.get(), c.expected) << c.text << " " << c.n;
  }
}
#else
TEST(StringCurrent, WhiteSpaceEdits) {
  // The first run begins with a space and the second with a tab, and each shrinks to that first
  // byte.
  std::string runs = "a \t\nb\t c";
  string_replace_multi_space_with_single_space(runs.data());
  EXPECT_STREQ(runs.c_str(), "a b\tc");
  std::string spaces = "a\tb\nc\vd";
  string_replace_whitespace_with_single_character(spaces.data(), '_');
  EXPECT_STREQ(spaces.c_str(), "a_b_c\vd");
}

TEST(StringCurrent, FilteredCopiesCutToTheBuffer) {
  char out[4] = {'x', 'x', 'x', 'x'};
  // Four characters pass the filter but only three fit beside the terminator; the returned 4 tells
  // the caller of the cut.
  EXPECT_EQ(string_remove_all_whitespace(out, " a b\tc d ", sizeof out), 4u);
  EXPECT_STREQ(out, "abc");
  char ascii[16];
  // Control byte 0x01, both bytes of the two-byte sequence and 0x7F are dropped, while the space
  // stays.
  EXPECT_EQ(string_copy_only_ascii(ascii, "a\x01\xC3\xA9~\x7F z", sizeof ascii), 4u);
  EXPECT_STREQ(ascii, "a~ z");
  // A buffer of one byte has room for the terminator only.
  char tiny[1] = {'x'};
  string_copy_only_ascii(tiny, "abc", sizeof tiny);
  EXPECT_EQ(tiny[0], '\0');
}

TEST(StringCurrent, Searches) {
  EXPECT_EQ(string_count_occurrences_single_character("a/b/c", '/'), 2u);
  EXPECT_EQ(string_index_last_occurance("a/b/c", '/'), 3);
  // A missing character gives -1, which no real index can be.
  EXPECT_EQ(string_index_last_occurance("abc", '/'), -1);
  EXPECT_EQ(string_find_index_substring_string("hello", "ll"), 2);
  EXPECT_EQ(string_find_index_substring_string("hello", "x"), -1);
}
#endif

}  // namespace
