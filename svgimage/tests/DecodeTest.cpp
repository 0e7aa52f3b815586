// Decode: formats, size and buffer checks with their messages, pixels, the
// stretch to the requested size and the refusal of outside files.

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "SvgDecoderFixture.h"
#include "CaseName.h"

namespace svgimage_test {
namespace {

using mivu::host::DecodedImage;

// Copies the four bytes instead of casting the pointer, as a pixel need not be aligned for a
// uint32_t. Rows are `pitch` bytes apart, which may be more than width * 4. On a little-endian
// machine an A8R8G8B8 pixel reads as 0xAARRGGBB.
uint32_t Word(const DecodedImage& image, uint32_t x, uint32_t y) {
  uint32_t word;
  std::memcpy(&word, image.pixels.data() + y * image.pitch + x * 4, 4);
  return word;
}

// An opaque red 8 x 8 PNG file.
bool WriteRedPng(const std::string& path) {
  std::vector<uint8_t> red;
  for (int i = 0; i < 64; ++i) {
    red.insert(red.end(), {255, 0, 0, 255});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 8;
  image.height = 8;
  image.format = PNG_FORMAT_RGBA;
  // 32 is the length of a row in bytes, 8 pixels of 4. libpng returns 0 on failure.
  return png_image_write_to_file(&image, path.c_str(), 0, red.data(), 32, nullptr) != 0;
}

// Points into `image`, so it holds only until the image is decoded into again or destroyed.
const uint8_t* Bytes(const DecodedImage& image, uint32_t x, uint32_t y) {
  return image.pixels.data() + y * image.pitch + x * 4;
}

// The last row needs only its pixels, not a full pitch, so a buffer must reach (height - 1) *
// pitch + width * 4 bytes: 2 x 3 at pitch 100 gives 2 * 100 + 2 * 4 = 208, and 200 is refused.
// `size` is the length the decoder is told.
struct RefusalCase {
  const char* name;
  uint32_t width, height, pitch;
  size_t size;
  int format;
  const char* message;  // last log line; null: no error line at all
};

SVGIMAGE_PRINT_CASE_BY_NAME(RefusalCase)

const RefusalCase kRefusalCases[] = {
    {"format 2", 2, 2, 8, 16, 2, "Decode: Unsupported target format (2), only ADDON_IMG_FMT_RGBA8/A8R8G8B8 are implemented"},
    {"format 0", 2, 2, 8, 16, 0, "Decode: Unsupported target format (0), only ADDON_IMG_FMT_RGBA8/A8R8G8B8 are implemented"},
    {"width 4097", 4097, 1, 4097 * 4, 4097 * 4, 1, "Decode: Refusing implausible decode size 4097x1"},
    {"height 0", 2, 0, 8, 16, 3, "Decode: Refusing implausible decode size 2x0"},
    {"buffer one byte short", 2, 2, 8, 15, 1,
     "Decode: Output buffer too small: 2x2 at pitch 8 reaches 16 bytes, was given 15"},
    {"pitch past the buffer", 2, 3, 100, 200, 3,
     "Decode: Output buffer too small: 2x3 at pitch 100 reaches 208 bytes, was given 200"},
};

class DecodeRefusalTest : public SvgDecoderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DecodeRefusalTest, RefusesWithItsMessage) {
  const RefusalCase& c = GetParam();
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(kHalfRed, width, height));
  // Holds 64 bytes more than the decoder is told about, so a write past the stated size lands in
  // memory the test owns and shows as a changed 0xee.
  std::vector<uint8_t> buffer(c.size + 64, 0xee);
  EXPECT_FALSE(Client().DecodeInto(buffer.data(), c.size, c.width, c.height, c.pitch, c.format));
  const auto lines = GetHost().Log().Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, c.message);
  EXPECT_EQ(lines.back().level, ADDON_LOG_ERROR);
  // The order of the checks shows in the log: an unsupported format is refused before the request
  // is logged, a bad size or a short buffer after it.
  const bool formatRefused = std::string(c.message).find("format") != std::string::npos;
  EXPECT_EQ(GetHost().Log().Contains(ADDON_LOG_DEBUG, "Mivu requested decode"), !formatRefused);
  for (uint8_t byte : buffer) {
    ASSERT_EQ(byte, 0xee) << "a refused decode wrote into the buffer";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeRefusalTest, ::testing::ValuesIn(kRefusalCases), CaseName());

TEST_F(SvgDecoderTest, ExactBufferIsEnoughAndTheRequestIsLogged) {
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(kHalfRed, width, height));
  std::vector<uint8_t> buffer(16);
  EXPECT_TRUE(Client().DecodeInto(buffer.data(), buffer.size(), 2, 2, 8, ADDON_IMG_FMT_A8R8G8B8));
  ASSERT_FALSE(GetHost().Log().Lines().empty());
  // The debug line is the last one, so a successful decode logs nothing after it.
  EXPECT_EQ(GetHost().Log().Lines().back().text, "Decode: Mivu requested decode at 2x2");
  EXPECT_EQ(GetHost().Log().Lines().back().level, ADDON_LOG_DEBUG);
}

TEST_F(SvgDecoderTest, HalfTransparentRedInBothFormats) {
  DecodedImage argb;
  ASSERT_TRUE(LoadAndDecode(kHalfRed, 2, 2, ADDON_IMG_FMT_A8R8G8B8, argb));
  // Colours are premultiplied in this format: at alpha 0x80 full red is stored as 0x80 too. The
  // RGBA8 decode below must give the straight colour instead, red 255 with alpha 128.
  EXPECT_EQ(Word(argb, 1, 1), 0x80800000u);

  DecodedImage rgba;
  ASSERT_TRUE(Client().Decode(2, 2, ADDON_IMG_FMT_RGBA8, rgba));
  const uint8_t* pixel = Bytes(rgba, 1, 1);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[2], 0);
  EXPECT_EQ(pixel[3], 128);
}

TEST_F(SvgDecoderTest, TransparentBackgroundIsZeroInBothFormats) {
  const std::string corner = Svg(R"(width="4" height="4")", R"(<rect width="2" height="2" fill="blue"/>)");
  for (ADDON_IMG_FMT format : {ADDON_IMG_FMT_A8R8G8B8, ADDON_IMG_FMT_RGBA8}) {
    DecodedImage image;
    ASSERT_TRUE(LoadAndDecode(corner, 4, 4, format, image));
    // With alpha 0 the colour bytes must be 0 as well, also in RGBA8, where the division by alpha
    // has to be left out.
    EXPECT_EQ(Word(image, 3, 3), 0u) << "format " << format;
    EXPECT_NE(Word(image, 0, 0), 0u) << "format " << format;
  }
}

TEST_F(SvgDecoderTest, BytesPastTheRowAreNotWritten) {
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(kHalfRed, width, height));
  for (int format : {1, 3}) {
    std::vector<uint8_t> buffer(3 * 12, 0xee);
    // States 2 * 12 + 8 = 32 bytes of the 36, the least that three rows at pitch 12 need. The
    // padding of the last row therefore lies outside the stated buffer, that of the first two
    // inside it, and both must keep their 0xee.
    ASSERT_TRUE(Client().DecodeInto(buffer.data(), 2 * 12 + 8, 2, 3, 12, format));
    for (size_t row = 0; row < 3; ++row) {
      for (size_t i = 8; i < 12; ++i) {
        EXPECT_EQ(buffer[row * 12 + i], 0xee) << "row " << row << " byte " << i << " format " << format;
      }
    }
  }
}

TEST_F(SvgDecoderTest, StretchesTheWholePictureToTheRequestedSize) {
  const std::string halves = Svg(R"(width="100" height="50")",
                                 R"(<rect width="50" height="50" fill="#ff0000"/>)"
                                 R"(<rect x="50" width="50" height="50" fill="#0000ff"/>)");
  // 100 x 50 becomes 40 x 80, so x shrinks by 0.4 while y grows by 1.6. The colour edge at 50
  // falls on 50 * 0.4 = 20, exactly between two pixels, so columns 19 and 20 are pure red and pure
  // blue.
  DecodedImage image;
  ASSERT_TRUE(LoadAndDecode(halves, 40, 80, ADDON_IMG_FMT_A8R8G8B8, image));
  EXPECT_EQ(Word(image, 0, 0), 0xffff0000u);
  EXPECT_EQ(Word(image, 19, 79), 0xffff0000u);
  EXPECT_EQ(Word(image, 20, 0), 0xff0000ffu);
  EXPECT_EQ(Word(image, 39, 79), 0xff0000ffu);
}

TEST_F(SvgDecoderTest, DrawingWithoutSizeFillsThePicture) {
  // Without a width, height or viewBox the picture is taken from what is drawn. The rectangle
  // stands far from the origin, so both corners are green only if the drawing is moved as well as
  // sized.
  const std::string offset = Svg("", R"(<rect x="300" y="200" width="30" height="10" fill="#00ff00"/>)");
  DecodedImage image;
  ASSERT_TRUE(LoadAndDecode(offset, 30, 10, ADDON_IMG_FMT_A8R8G8B8, image));
  EXPECT_EQ(Word(image, 0, 0), 0xff00ff00u);
  EXPECT_EQ(Word(image, 29, 9), 0xff00ff00u);
}

TEST_F(SvgDecoderTest, PictureWhoseSizeOverflowsRendersAt512) {
  // The width is no size at all, so the viewBox fills a 512 x 512 picture
  // and its top-left quarter is red.
  const std::string huge = Svg(R"(width="3e38in" height="10" viewBox="0 0 2 2")",
                               R"(<rect width="1" height="1" fill="#ff0000"/>)");
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(Load(huge, width, height));
  EXPECT_EQ(width, 512u);
  EXPECT_EQ(height, 512u);
  DecodedImage image;
  // The viewBox is 2 units wide and the decode 4 pixels, so the unit square covers pixels 0 and 1
  // each way: (1, 1) is still red and (3, 3) is transparent.
  ASSERT_TRUE(Client().Decode(4, 4, ADDON_IMG_FMT_A8R8G8B8, image));
  EXPECT_EQ(Word(image, 0, 0), 0xffff0000u);
  EXPECT_EQ(Word(image, 1, 1), 0xffff0000u);
  EXPECT_EQ(Word(image, 3, 3), 0u);
}

// Each of these draws red when read from a file beside the outside files
// (checked with rsvg-convert); from memory nothing outside is read.
TEST_F(SvgDecoderTest, OutsideFilesAreNotRead) {
  TempFolder folder;
  const std::string inner = folder.Write(
      "inner.svg", Svg(R"(width="8" height="8")", R"(<rect id="x" width="8" height="8" fill="#ff0000"/>)"));
  const std::string style = folder.Write("style.css", "rect { fill: #ff0000 }");
  const std::string png = (folder.Path() / "red.png").string();
  // Without this file the image cases would pass for the wrong reason, since there would be
  // nothing to draw.
  ASSERT_TRUE(WriteRedPng(png));
  // Images by file URL, by plain path and as SVG, a <use> of an outside element, a style sheet
  // import and an XInclude. The style sheet case has a blue rectangle of its own, which would turn
  // red if the sheet were read.
  const std::string references[] = {
      Svg(R"(width="8" height="8")", R"(<image width="8" height="8" xlink:href="file://)" + png + R"("/>)"),
      Svg(R"(width="8" height="8")", R"(<image width="8" height="8" xlink:href=")" + png + R"("/>)"),
      Svg(R"(width="8" height="8")", R"(<image width="8" height="8" xlink:href=")" + inner + R"("/>)"),
      Svg(R"(width="8" height="8")", R"(<use xlink:href="file://)" + inner + R"(#x"/>)"),
      Svg(R"(width="8" height="8")", R"(<style>@import url("file://)" + style +
                                         R"(");</style><rect width="8" height="8" fill="blue"/>)"),
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xi="http://www.w3.org/2001/XInclude" width="8" height="8">)"
      R"(<xi:include href=")" + inner + R"("/></svg>)",
  };
  for (const std::string& svg : references) {
    DecodedImage image;
    uint32_t width = 0, height = 0;
    // A reference that is not followed does not fail the picture: loading and decoding must
    // succeed, and only the outside part is missing.
    ASSERT_TRUE(Load(svg, width, height)) << svg;
    ASSERT_TRUE(Client().Decode(8, 8, ADDON_IMG_FMT_A8R8G8B8, image)) << svg;
    for (uint32_t y = 0; y < 8; ++y) {
      for (uint32_t x = 0; x < 8; ++x) {
        // Opaque red is the colour that all the outside files would bring in, and none of the
        // documents asks for it itself.
        ASSERT_NE(Word(image, x, y), 0xffff0000u) << "outside file was drawn: " << svg;
      }
    }
  }
}

}  // namespace
}  // namespace svgimage_test
