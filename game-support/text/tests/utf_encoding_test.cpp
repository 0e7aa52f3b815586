/*
 * Checks the conversions between UTF-8, code points, UTF-16 and wide strings, along with their
 * behaviour on broken or cut input. The round trip decodes UTF-8, builds UTF-16 with a helper
 * written here and expects the encoder to return the original bytes. The other tests fix where
 * each function stops, what it reports and what it leaves unwritten.
 */
#include "text/utf_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint32_t> DecodeUtf8(const std::string& bytes) {
  // Every code point takes at least one byte, so one slot per byte is enough; the vector then
  // shrinks to the count decoded.
  std::vector<uint32_t> code_points(bytes.size());
  code_points.resize(utf8_conv_utf32(code_points.data(), code_points.size(), bytes.data(), bytes.size()));
  return code_points;
}

std::vector<uint16_t> ToUtf16(const std::vector<uint32_t>& code_points) {
  std::vector<uint16_t> units;
  for (uint32_t cp : code_points) {
    if (cp < 0x10000) {
      units.push_back(static_cast<uint16_t>(cp));
    } else {
      // For 0x1F600 the offset is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten,
      // 0x200, give 0xDE00.
      units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

struct Utf16Result {
  bool ok;
  std::string bytes;
};

// Runs the measuring and the writing call on the same input and requires them to agree, for
// failing input as well.
Utf16Result EncodeUtf16(const std::vector<uint16_t>& units) {
  size_t length = 0;
  const bool measured = utf16_conv_utf8(nullptr, &length, units.data(), units.size());
  std::string bytes(length, '\0');
  // Passed in as the capacity and overwritten with the length, so it needs its own variable to
  // compare with the measured one.
  size_t capacity = length;
  const bool ok = utf16_conv_utf8(reinterpret_cast<uint8_t*>(bytes.data()), &capacity, units.data(), units.size());
  EXPECT_EQ(measured, ok);
  EXPECT_EQ(capacity, length);
  return {ok, bytes};
}

TEST(Utf, RoundTripsThroughCodePointsAndUtf16) {
  // The samples cover sequences of one to four bytes, two code points that need surrogate pairs,
  // and the empty text.
  const std::string samples[] = {"plain", "h\xC3\xA9llo", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80\xF0\x9D\x84\x9E", ""};
  for (const std::string& text : samples) {
    const std::vector<uint32_t> code_points = DecodeUtf8(text);
    EXPECT_EQ(code_points.size(), utf8len(text.c_str())) << text;
    const Utf16Result encoded = EncodeUtf16(ToUtf16(code_points));
    EXPECT_TRUE(encoded.ok) << text;
    EXPECT_EQ(encoded.bytes, text);
  }
}

TEST(Utf16ConvUtf8, EncodesAndRefusesBadSurrogates) {
  struct Case {
    std::vector<uint16_t> units;
    bool ok;
    std::string bytes;
  };
  // On failure the bytes before the bad unit remain. The refused units are a low surrogate alone
  // or after a letter, and a high one at the end or before a letter.
  const Case cases[] = {
      {{0xD83D, 0xDE00}, true, "\xF0\x9F\x98\x80"},
      {{0x00E9, 0x20AC}, true, "\xC3\xA9\xE2\x82\xAC"},
      {{0xDC00}, false, ""},
      {{'A', 0xDC00, 'B'}, false, "A"},
      {{'A', 0xD83D}, false, "A"},
      {{0xD83D, 'A'}, false, ""},
  };
  for (const Case& c : cases) {
    const Utf16Result result = EncodeUtf16(c.units);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.bytes, c.bytes);
  }
}

TEST(Utf16ConvUtf8, StopsBeforeASequenceThatDoesNotFit) {
  const uint16_t units[] = {'A', 0x20AC};
  // The last byte lies outside the capacity of 3 and shows any write beyond it.
  uint8_t out[4] = {0, 0, 0, 0x55};
  size_t length = 3;
  EXPECT_FALSE(utf16_conv_utf8(out, &length, units, 2));
  // 'A' takes one byte; 0x20AC needs three and only two are left, so nothing of it is written.
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[3], 0x55);
}

TEST(Utf8ConvUtf32, StopsAtInvalidLeadOrTruncatedSequence) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  };
  // Decoding ends at a stray continuation byte, at 0xFE and at a cut sequence. The bits marking a
  // continuation byte are not checked, so 0xC3 0x29 gives 0xE9. In the six-byte form the 4 from
  // the second byte moves up by 24 bits, to 0x4000000.
  const Case cases[] = {
      {"a\x80z", {'a'}},
      {"a\xFEz", {'a'}},
      {"a\xE2\x82", {'a'}},
      {std::string("\xC3\x29", 2), {(0x03u << 6) | 0x29u}},
      {"\xFC\x84\x80\x80\x80\x80", {0x4000000}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);

  uint32_t two[2];
  // A full output ends decoding with input still left.
  EXPECT_EQ(utf8_conv_utf32(two, 2, "abc", 3), 2u);
}

TEST(Utf8Copy, CopiesWholeSequencesOnly) {
  char out[4];
  // All four bytes would need a buffer of five, so the two-byte sequence is dropped whole.
  EXPECT_EQ(utf8cpy(out, sizeof out, "ab\xC3\xA9", 10), 2u);
  EXPECT_STREQ(out, "ab");
  // Here the limit of two code points stops the copy: three bytes, which just fill the buffer.
  EXPECT_EQ(utf8cpy(out, sizeof out, "\xC3\xA9xyz", 2), 3u);
  EXPECT_STREQ(out, "\xC3\xA9x");
  EXPECT_EQ(utf8cpy(out, sizeof out, nullptr, 2), 0u);
  EXPECT_STREQ(out, "");
}

TEST(Utf8Walk, DecodesAndNeverPassesTheTerminator) {
  const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const char* cursor = text;
  EXPECT_EQ(utf8_walk(&cursor), 'a');
  EXPECT_EQ(utf8_walk(&cursor), 0xE9u);
  EXPECT_EQ(utf8_walk(&cursor), 0x20ACu);
  EXPECT_EQ(utf8_walk(&cursor), 0x1F600u);
  EXPECT_EQ(*cursor, '\0');

  // The terminator sits where the lead byte promised two more bytes.
  const char cut[] = "\xE2\x82";
  cursor = cut;
  // Lead 0xE2 and byte 0x82 each supply a 2, and the missing third byte adds nothing, not even a
  // shift.
  EXPECT_EQ(utf8_walk(&cursor), (0x2u << 6) | 0x02u);
  EXPECT_EQ(cursor, cut + 2);
  EXPECT_EQ(utf8_walk(&cursor), 0u);
  // A second call at the end must not move the cursor either.
  EXPECT_EQ(cursor, cut + 2);
}

TEST(Utf8Skip, CountsCodePoints) {
  const char* text = "\xC3\xA9t\xC3\xA9";
  EXPECT_EQ(utf8skip(text, 1), text + 2);
  EXPECT_EQ(utf8skip(text, 2), text + 3);
  // Asking for more than the three code points stops at the terminator, five bytes in.
  EXPECT_EQ(utf8skip(text, 9), text + 5);
  EXPECT_EQ(utf8len(text), 3u);
  EXPECT_EQ(utf8len(nullptr), 0u);
}

TEST(Utf16ToCharString, ConvertsAndCuts) {
  const uint16_t smile[] = {'x', 0xD83D, 0xDE00, 0};
  char out[16];
  EXPECT_TRUE(utf16_to_char_string(smile, out, sizeof out));
  EXPECT_STREQ(out, "x\xF0\x9F\x98\x80");
  char small[3];
  EXPECT_TRUE(utf16_to_char_string(smile, small, sizeof small));
  // The buffer takes two bytes and the terminator from a text of five bytes, and the call still
  // reports success.
  EXPECT_EQ(strlen(small), 2u);
  const uint16_t bad[] = {0xDC00, 0};
  EXPECT_FALSE(utf16_to_char_string(bad, out, sizeof out));
  const uint16_t empty[] = {0};
  // Empty input is a valid text here, unlike in the allocating functions tested below.
  EXPECT_TRUE(utf16_to_char_string(empty, out, sizeof out));
  EXPECT_STREQ(out, "");
}

TEST(LocalStrings, CopiesAndWideConversions) {
  EXPECT_EQ(utf8_to_local_string_alloc(""), nullptr);
  EXPECT_EQ(local_to_utf8_string_alloc(nullptr), nullptr);
  char* copy = local_to_utf8_string_alloc("h\xC3\xA9");
  EXPECT_STREQ(copy, "h\xC3\xA9");
  free(copy);

  // The text is plain ASCII, which converts without setting a locale first.
  wchar_t* wide = utf8_to_utf16_string_alloc("abc");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::wstring(wide), L"abc");
  char* back = utf16_to_utf8_string_alloc(wide);
  EXPECT_STREQ(back, "abc");
  free(back);
  free(wide);
  EXPECT_EQ(utf8_to_utf16_string_alloc(""), nullptr);
  EXPECT_EQ(utf16_to_utf8_string_alloc(L""), nullptr);
}

}  // namespace
