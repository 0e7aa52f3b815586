// The size LoadImageFromMemory reports for real documents and host wishes,
// and its refusals.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "RsvgConvertComparison.h"
#include "SvgDecoderFixture.h"

namespace svgimage_test {
namespace {

// Loads small SVG documents through the add-on and checks the size it reports, or the refusal and
// its log line. The two size variables run both ways: they carry the host's wish into Load and the
// reported size out of it. The first table adds wishes and limits; the second asks for no size and
// has its expectations checked against rsvg-convert as well. The tests at the end cover input that
// is refused and decoding without a loaded picture.
struct LoadCase {
  const char* name;
  std::string rootAttributes;
  std::string content;
  // A wish of 0 x 0 sets no bound. Otherwise the picture is shrunk to fit the box with its aspect
  // kept: 100x50 in a box of 40x40 scales by the smaller of 0.4 and 0.8, which gives 40x20.
  uint32_t wantedWidth, wantedHeight;
  // The cap of 4096 keeps the aspect too: 10000x6000 scales by 0.4096, and the height of 2457.6 is
  // reported as 2458.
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

// SvgDecoderTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReportedSizeTest : public SvgDecoderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ReportedSizeTest, ReportsTheSizeToDecodeAt) {
  const LoadCase& c = GetParam();
  // Copies, because Load overwrites them and the wished size in the table is const.
  uint32_t width = c.wantedWidth;
  uint32_t height = c.wantedHeight;
  ASSERT_TRUE(Load(Svg(c.rootAttributes, c.content), width, height));
  EXPECT_EQ(width, c.reportedWidth);
  EXPECT_EQ(height, c.reportedHeight);
  mivu::host::DecodedImage image;
  // The reported size has to be one the decoder accepts, also at the extremes of the table,
  // 4096x2458 and 1x1.
  EXPECT_TRUE(Client().Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, image));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportedSizeTest, ::testing::ValuesIn(kLoadCases), CaseName());

// A picture's own size in pixels, rounded up as librsvg rounds it: the
// sizes rsvg-convert gives these pictures, checked against it when it is
// installed.
struct OwnSizeCase {
  const char* name;
  const char* rootAttributes;
  const char* content;
  // Expected at 96 pixels to the inch, with an em of 12 pixels and an ex of 6: 1.1in is 105.6 and
  // becomes 106, 2.2em is 26.4 and becomes 27. With only a width of 40 and a viewBox of 3 to 1 the
  // height is 13.33, so 14.
  uint32_t width, height;
};

SVGIMAGE_PRINT_CASE_BY_NAME(OwnSizeCase)

const OwnSizeCase kOwnSizeCases[] = {
    {"pixels", R"(width="3.5" height="2.25")", "", 4, 3},
    {"millimetres", R"(width="10.5mm" height="3.3mm")", "", 40, 13},
    {"inches", R"(width="1.1in" height="0.7in")", "", 106, 68},
    {"points", R"(width="13pt" height="7pt")", "", 18, 10},
    {"picas", R"(width="2.5pc" height="1.1pc")", "", 40, 18},
    {"centimetres", R"(width="1.5cm" height="1cm")", "", 57, 38},
    {"em and ex", R"(width="2.5em" height="1.5ex")", "", 30, 9},
    {"em beside inches", R"(width="2.2em" height="1in")", "", 27, 96},
    {"width and the viewBox's aspect", R"(width="40" viewBox="0 0 3 1")", "", 40, 14},
    {"height and the viewBox's aspect", R"(height="10.5" viewBox="0 0 3 1")", "", 32, 11},
    {"em and the viewBox's aspect", R"(width="10em" viewBox="0 0 7 3")", "", 120, 52},
    {"viewBox", R"(viewBox="0 0 10.2 5.1")", "", 11, 6},
    {"percent takes the viewBox", R"(width="100%" height="100%" viewBox="0 0 7.5 3.25")", "", 8, 4},
    {"just past whole pixels", R"(width="100.0001" height="50.9999")", "", 101, 51},
    {"whole inches stay whole", R"(width="1in" height="72pt")", "", 96, 96},
    {"whole centimetres stay whole", R"(width="2.54cm" height="25.4mm")", "", 96, 96},
    {"drawing extent", "", R"(<rect x="300.5" y="10.25" width="64.2" height="48.5"/>)", 65, 49},
};

class OwnSizeTest : public SvgDecoderTest, public ::testing::WithParamInterface<OwnSizeCase> {};

TEST_P(OwnSizeTest, IsRoundedAsLibrsvgRoundsIt) {
  const OwnSizeCase& c = GetParam();
  const std::string svg = Svg(c.rootAttributes, c.content);
  // No wish, so nothing shrinks the picture and its own size comes back.
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(svg, width, height));
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
  // Without rsvg-convert the test still holds the add-on to the table and leaves out only this
  // second check.
  if (HaveRsvgConvert()) {
    TempFolder folder;
    const std::string png = (folder.Path() / "theirs.png").string();
    // Two zeros leave out the -w and -h options, so rsvg-convert picks the size itself.
    ASSERT_TRUE(RunRsvgConvert(folder.Write("own.svg", svg), 0, 0, png));
    RgbaPicture theirs;
    ASSERT_TRUE(ReadPng(png, theirs));
    // Compared with the table, not with our result, so a wrong expectation in the table shows up
    // here.
    EXPECT_EQ(theirs.width, c.width);
    EXPECT_EQ(theirs.height, c.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnSizeTest, ::testing::ValuesIn(kOwnSizeCases), CaseName());

TEST_F(SvgDecoderTest, BytesThatAreNoSvgAreRefusedWithAMessage) {
  for (const std::string& bytes : {std::string("<svg"), std::string("plain text"), std::string("<a/>")}) {
    // Values other than 0, so that a refused load which cleared or set the sizes would be noticed.
    uint32_t width = 7, height = 9;
    EXPECT_FALSE(Load(bytes, width, height)) << bytes;
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(height, 9u);
    ASSERT_FALSE(LogTexts().empty());
    // The log keeps growing through the loop, so the line of this round is the last one.
    EXPECT_EQ(LogTexts().back(), "LoadImageFromMemory: Failed to parse SVG data");
    EXPECT_EQ(GetHost().Log().Lines().back().level, ADDON_LOG_ERROR);
  }
}

// A document longer than a worker could hold within its memory limit is
// refused before any of it is read.
TEST_F(SvgDecoderTest, ADocumentNoWorkerCouldHoldIsRefusedUnread) {
  // Only these four bytes exist while the call below claims 1073741825, so the refusal has to rest
  // on the length alone; reading on would run past the array.
  const uint8_t start[] = {'<', 's', 'v', 'g'};
  uint32_t width = 0, height = 0;
  // Called through the add-on's function table, because Load passes a vector and so could claim
  // this length only by holding that many bytes.
  EXPECT_FALSE(Client().Table().load_image_from_memory(Client().Handle(), "image/svg+xml", start,
                                                       (size_t{1} << 30) + 1, &width, &height));
  ASSERT_FALSE(LogTexts().empty());
  EXPECT_EQ(LogTexts().back(),
            "LoadImageFromMemory: Refusing SVG data: its 1073741825 bytes are more than librsvg's worker may hold");
}

TEST_F(SvgDecoderTest, AFailedLoadDropsThePreviousPicture) {
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(Svg(R"(width="4" height="4")"), width, height));
  EXPECT_FALSE(Load("broken", width, height));
  // Counted after the failed load, whose own error line is thus included; the decode below may add
  // none.
  const size_t linesBefore = LogTexts().size();
  mivu::host::DecodedImage image;
  // 4x4 is the size of the first picture, so a success here would mean it was still held.
  EXPECT_FALSE(Client().Decode(4, 4, ADDON_IMG_FMT_A8R8G8B8, image));
  EXPECT_EQ(LogTexts().size(), linesBefore);
}

TEST_F(SvgDecoderTest, DecodeBeforeAnyLoadFailsQuietly) {
  mivu::host::DecodedImage image;
  EXPECT_FALSE(Client().Decode(4, 4, ADDON_IMG_FMT_RGBA8, image));
  // The log covers the fixture's set-up too, so creating the add-on and its instance must also
  // have logged nothing.
  EXPECT_TRUE(LogTexts().empty());
}

}  // namespace
}  // namespace svgimage_test
