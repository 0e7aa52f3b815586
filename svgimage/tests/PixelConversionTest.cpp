// Rows from the rendered bitmap into the host's formats.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "PixelConversion.h"
#include "CaseName.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

// The input is a word and the expected output is bytes in memory order. Each colour is value x 255
// / alpha, rounded: in 0x40203f01 alpha is 64, so red 32 gives 127.5 and becomes 128, and blue 1
// gives 3.98 and becomes 4.
struct PixelCase {
  const char* name;
  uint32_t premultiplied;        // 0xAARRGGBB
  std::array<uint8_t, 4> rgba;   // expected R, G, B, A
};

SVGIMAGE_PRINT_CASE_BY_NAME(PixelCase)

const PixelCase kPixelCases[] = {
    {"half-transparent red", 0x80800000, {255, 0, 0, 128}},
    {"fully transparent", 0x00000000, {0, 0, 0, 0}},
    {"transparent with stray colour", 0x00ff7f01, {0, 0, 0, 0}},
    {"opaque colours unchanged", 0xff102030, {0x10, 0x20, 0x30, 255}},
    {"rounding to nearest", 0x40203f01, {128, 251, 4, 64}},
    {"colour above alpha clamps to 255", 0x10ff0000, {255, 0, 0, 16}},
    {"alpha 1", 0x01010001, {255, 0, 255, 1}},
};

class UnpremultiplyTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(UnpremultiplyTest, GivesStraightRgbaBytes) {
  const PixelCase& c = GetParam();
  uint8_t source[4];
  // Copying the word keeps the machine's own byte order, which is how cairo stores its pixels.
  std::memcpy(source, &c.premultiplied, 4);
  std::array<uint8_t, 4> out{};
  CopyUnpremultipliedRow(source, out.data(), 1);
  EXPECT_EQ(out, c.rgba);
}

TEST_P(UnpremultiplyTest, PremultipliedFormatCopiesTheWordUnchanged) {
  const PixelCase& c = GetParam();
  uint8_t source[4];
  std::memcpy(source, &c.premultiplied, 4);
  // A start value that no case uses, so a copy that writes nothing fails.
  uint32_t out = 0x12345678;
  CopyPremultipliedRow(source, reinterpret_cast<uint8_t*>(&out), 1);
  EXPECT_EQ(out, c.premultiplied);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpremultiplyTest, ::testing::ValuesIn(kPixelCases), CaseName());

TEST(PixelConversion, WritesExactlyWidthPixels) {
  const uint32_t source[3] = {0xff000000, 0x80808080, 0x00000000};
  uint8_t out[16];
  // The filler marks bytes not yet written. Three pixels take 12 bytes, so byte 12 must keep it.
  std::memset(out, 0xee, sizeof(out));
  CopyUnpremultipliedRow(reinterpret_cast<const uint8_t*>(source), out, 3);
  EXPECT_EQ(out[12], 0xee);
  // Byte 4 is the red of the second pixel: 128 x 255 / 128 = 255.
  EXPECT_EQ(out[4], 255);
  EXPECT_EQ(out[7], 128);
  std::memset(out, 0xee, sizeof(out));
  // A width of 2, less than the source holds, shows that the width alone sets where writing stops.
  CopyPremultipliedRow(reinterpret_cast<const uint8_t*>(source), out, 2);
  EXPECT_EQ(out[8], 0xee);
}

}  // namespace
}  // namespace svgimage
