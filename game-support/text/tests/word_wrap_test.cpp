/*
 * Runs both word-wrap functions through one helper, which hides the two signatures selected at
 * build time and turns the output buffer back into a string. Most checks compare that string
 * whole, with a marker text standing for a call that returned no length. Tests about tight or
 * enlarged buffers pass the output size themselves; the others get room for the text and its
 * terminator.
 */
#include "text/word_wrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An out_size of 0 suffices when breaks replace spaces, as the text then keeps its length. Breaks
// inserted between glyphs make it longer and need an explicit size.
std::string Wrap(const std::string& text, int width, unsigned max_lines, size_t out_size = 0,
                 bool wideglyph = false, int glyph_width = 100) {
  // Filling with 'x' ensures that a terminator found later was written by the call.
  std::vector<char> out(out_size ? out_size : text.size() + 1, 'x');
#if GAME_SUPPORT_LEGACY
  const size_t length = wideglyph
                            ? word_wrap_wideglyph(out.data(), out.size(), text.c_str(), width, glyph_width, max_lines)
                            : word_wrap(out.data(), out.size(), text.c_str(), width, glyph_width, max_lines);
#else
  const size_t length = wideglyph ? word_wrap_wideglyph(out.data(), out.size(), text.c_str(), text.size(), width,
                                                        glyph_width, max_lines)
                                  : word_wrap(out.data(), out.size(), text.c_str(), text.size(), width,
                                              glyph_width, max_lines);
#endif
  // This return comes before the buffer is read, because a zero length gives no assurance of a
  // terminator in it.
  if (length == 0 && !text.empty()) return "<nothing>";
  EXPECT_EQ(strlen(out.data()), length);
  return out.data();
}

// A line breaks as soon as its count reaches the width, so a line of text
// holds fewer than width code points.
TEST(WordWrap, BreaksAtTheLastSpaceOfAFullLine) {
  struct Case {
    const char* text;
    int width;
    unsigned max_lines;
    const char* expected;
  };
  // With width 10, "the quick " brings the count to 10, so its last space becomes the newline. A
  // max_lines of 0 sets no limit, 1 allows no break and 2 allows one. A word without spaces stays
  // whole even beyond the width, and each two-byte letter counts once.
  const Case cases[] = {
      {"short", 10, 0, "short"},
      {"the quick brown fox", 10, 0, "the quick\nbrown fox"},
      {"the quick brown fox", 10, 1, "the quick brown fox"},
      {"aa bb cc dd ee", 5, 0, "aa\nbb\ncc\ndd\nee"},
      {"aa bb cc dd ee", 5, 2, "aa\nbb cc dd ee"},
      {"\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 5, 0, "\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9"},
      {"abcdefghijkl", 4, 0, "abcdefghijkl"},
      {"ab\ncd ef gh", 4, 0, "ab\ncd\nef\ngh"},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width, c.max_lines), c.expected) << c.text;
}

TEST(WordWrap, WritesNothingIntoATooSmallBuffer) {
  // The text needs 19 bytes plus a terminator, so 10 cannot hold it.
  EXPECT_EQ(Wrap("the quick brown fox", 10, 0, 10), "<nothing>");
}

TEST(WordWrapWideglyph, BreaksBeforeWideGlyphsOrAtSpaces) {
  const std::string glyphs = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";  // four CJK glyphs
  // Eight glyphs split 3, 3 and 2. The two added newlines bring 24 bytes to 26 plus the
  // terminator, more than the default size of 25.
  EXPECT_EQ(Wrap(glyphs + glyphs, 4, 0, 64, true),
            "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\n\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD\n\xE4\xB8\x96\xE7\x95\x8C");
  EXPECT_EQ(Wrap("the quick brown fox", 10, 0, 0, true), "the quick\nbrown fox");
}

TEST(WordWrapWideglyph, EndsWhenTheOutputIsFull) {
  const std::string glyph = "\xE4\xBD\xA0";
  std::string text;
  for (int i = 0; i < 12; ++i) text += glyph;
  // The 37 bytes hold the 36 bytes of glyphs and a terminator but leave no room for added breaks,
  // so the end of the text is lost.
  const std::string wrapped = Wrap(text, 2, 0, text.size() + 1, true);
  EXPECT_LE(wrapped.size(), text.size());
  EXPECT_EQ(wrapped.substr(0, 3), glyph);
}

}  // namespace
