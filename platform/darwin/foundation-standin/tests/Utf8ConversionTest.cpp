#include "Utf8Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace mivu::platform {
namespace {

using namespace std::string_literals;

// What is no character becomes U+FFFD, one per code unit, and what follows
// is read in step.
TEST(Utf8ConversionTest, ReplacesWhatIsNoCharacterUnitByUnit) {
  const struct {
    const char* encoding;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"windows-1252", "caf\xE9 \x80 \x81!", "caf\xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD!"},
      {"UTF-16LE", "a\0\x00\xD8" "b\0\x00\xDC" "c\0"s, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c"},
      {"UTF-16BE", "\0a\xD8\x3C\xDF\x7E\0b\0"s, "a\xF0\x9F\x8D\xBE" "b\xEF\xBF\xBD"},
      {"UTF-32BE", "\0\0\0a\0\x11\0\0\0\0\0b"s, "a\xEF\xBF\xBD" "b"},
      {"utf-32le", "a\0\0\0\0\xD8\0\0b\0\0\0"s, "a\xEF\xBF\xBD" "b"},
  };
  for (const auto& c : cases) {
    std::string utf8;
    EXPECT_EQ(ConvertToUtf8(c.bytes, c.encoding, 100, utf8), Utf8Conversion::kDone) << c.encoding;
    EXPECT_EQ(utf8, c.utf8) << c.encoding;
  }
}

// The UTF-8 never passes the bound: a conversion that would is refused
// with nothing made, one that reaches it exactly is whole.
TEST(Utf8ConversionTest, StaysWithinTheBound) {
  const std::string euros(1000, '\x80');
  std::string utf8;
  ASSERT_EQ(ConvertToUtf8(euros, "windows-1252", 3000, utf8), Utf8Conversion::kDone);
  EXPECT_EQ(utf8.size(), 3000u);
  EXPECT_LE(utf8.capacity(), 3000u);
  std::string refused;
  EXPECT_EQ(ConvertToUtf8(euros, "windows-1252", 2999, refused), Utf8Conversion::kTooLarge);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(refused.capacity(), std::string().capacity());
  EXPECT_EQ(ConvertToUtf8(euros, "x-unheard-of", 3000, refused), Utf8Conversion::kUnknownEncoding);
}

}  // namespace
}  // namespace mivu::platform
