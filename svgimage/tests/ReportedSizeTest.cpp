// The size LoadImageFromMemory reports for real documents and host wishes,
// and its refusals.

#include <gtest/gtest.h>

#include "SvgDecoderFixture.h"
#include "CaseName.h"

namespace svgimage_test {
namespace {

struct LoadCase {
  const char* name;
  std::string rootAttributes;
  std::string content;
  uint32_t wantedWidth, wantedHeight;
  uint32_t reportedWidth, reportedHeight;
};

SVGIMAGE_PRINT_CASE_BY_NAME(LoadCase)

const LoadCase kLoadCases[] = {
    {"own size", R"(width="100" height="50")", "", 0, 0, 100, 50},
    {"shrunk to the box", R"(width="100" height="50")", "", 40, 40, 40, 20},
    {"never enlarged", R"(width="100" height="50")", "", 400, 400, 100, 50},
    {"no size gives 512", "", "", 0, 0, 512, 512},
    {"no size shrunk to the box", "", "", 100, 300, 100, 100},
    {"zero width gives 512", R"(width="0" height="50")", "", 0, 0, 512, 512},
    {"capped at 4096", R"(width="10000" height="6000")", "", 0, 0, 4096, 2458},
    {"tiny picture is one pixel", R"(width="0.3" height="0.3")", "", 0, 0, 1, 1},
    {"viewBox size", R"(viewBox="0 0 300 150")", "", 0, 0, 300, 150},
    {"drawing extent", "", R"(<rect x="300" y="300" width="64" height="48"/>)", 0, 0, 64, 48},
    {"size overflowing a float is no size", R"(width="3e38in" height="10")", "", 0, 0, 512, 512},
};

class ReportedSizeTest : public SvgDecoderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ReportedSizeTest, ReportsTheSizeToDecodeAt) {
  const LoadCase& c = GetParam();
  uint32_t width = c.wantedWidth;
  uint32_t height = c.wantedHeight;
  ASSERT_TRUE(Load(Svg(c.rootAttributes, c.content), width, height));
  EXPECT_EQ(width, c.reportedWidth);
  EXPECT_EQ(height, c.reportedHeight);
  mivu::host::DecodedImage image;
  EXPECT_TRUE(Client().Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, image));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportedSizeTest, ::testing::ValuesIn(kLoadCases), CaseName());

TEST_F(SvgDecoderTest, BytesThatAreNoSvgAreRefusedWithAMessage) {
  for (const std::string& bytes : {std::string("<svg"), std::string("plain text"), std::string("<a/>")}) {
    uint32_t width = 7, height = 9;
    EXPECT_FALSE(Load(bytes, width, height)) << bytes;
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(height, 9u);
    ASSERT_FALSE(LogTexts().empty());
    EXPECT_EQ(LogTexts().back(), "LoadImageFromMemory: Failed to parse SVG data");
    EXPECT_EQ(GetHost().Log().Lines().back().level, ADDON_LOG_ERROR);
  }
}

// A small file whose entity fills one line of text with two million
// characters: librsvg alone takes gigabytes and minutes to draw it.
TEST_F(SvgDecoderTest, TextThatEntitiesMultiplyIsRefusedWithTheReason) {
  std::string uses;
  for (int i = 0; i < 100; ++i) {
    uses += "&a;";
  }
  const std::string bytes = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"" + std::string(20000, 'x') +
                            "\">]>" + Svg(R"(width="100" height="100")", "<text y=\"50\">" + uses + "</text>");
  uint32_t width = 0, height = 0;
  EXPECT_FALSE(Load(bytes, width, height));
  ASSERT_FALSE(LogTexts().empty());
  EXPECT_EQ(LogTexts().back(),
            "LoadImageFromMemory: Refusing SVG data: entities add more than 131072 bytes to its text");
  EXPECT_EQ(GetHost().Log().Lines().back().level, ADDON_LOG_ERROR);
}

TEST_F(SvgDecoderTest, AFailedLoadDropsThePreviousPicture) {
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(Svg(R"(width="4" height="4")"), width, height));
  EXPECT_FALSE(Load("broken", width, height));
  const size_t linesBefore = LogTexts().size();
  mivu::host::DecodedImage image;
  EXPECT_FALSE(Client().Decode(4, 4, ADDON_IMG_FMT_A8R8G8B8, image));
  EXPECT_EQ(LogTexts().size(), linesBefore);
}

TEST_F(SvgDecoderTest, DecodeBeforeAnyLoadFailsQuietly) {
  mivu::host::DecodedImage image;
  EXPECT_FALSE(Client().Decode(4, 4, ADDON_IMG_FMT_RGBA8, image));
  EXPECT_TRUE(LogTexts().empty());
}

}  // namespace
}  // namespace svgimage_test
