// Loading, rendering and encoding of one document, without a host: sizes,
// encoding, colours, crop boxes, refusals, and pixels against pdftoppm.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "JpegEncoder.h"
#include "JpegInspect.h"
#include "PdfPages.h"
#include "TempFolder.h"
#include "TestPdf.h"

namespace pdfpages::testing {
namespace {

// Copies the characters as they are, zero bytes included, so binary PDF text survives.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A file that cannot be opened gives an empty vector rather than an error, so a missing file shows
// up only in what the caller checks next.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// A failed load is recorded together with its reason, but the test runs on and gets a null
// pointer: callers assert the result before they use it.
std::unique_ptr<CPdfPages> LoadOrFail(const std::string& pdf) {
  std::string error;
  std::unique_ptr<CPdfPages> document = CPdfPages::Load(Bytes(pdf), error);
  EXPECT_TRUE(document) << error;
  return document;
}

// Renders with a longer side of 2560 pixels and decodes the JPEG again, so checks on the image
// also cover the encoder. Failures are recorded without stopping the caller.
RgbImage RenderPage(const CPdfPages& document, uint32_t index) {
  std::vector<uint8_t> jpeg;
  RgbImage image;
  EXPECT_TRUE(document.RenderJpeg(index, 2560, jpeg));
  EXPECT_TRUE(DecodeJpeg(jpeg, image));
  return image;
}

// The longer side becomes 2560 and the other follows the aspect: 612 x 792 gives 612 * 2560 / 792
// = 1978, and 842 x 595 gives 595 * 2560 / 842 = 1809. The crop box 100 100 300 200 names two
// corners, so it is 200 x 100 and gives 2560 x 1280, whatever the media box measures.
TEST(PdfPagesTest, LongerSideOfTheCropBoxIs2560WithTheAspectKept) {
  const struct {
    TestPage page;
    int width;
    int height;
  } cases[] = {
      {TestPage{612, 792, "", ""}, 1978, 2560},
      {TestPage{842, 595, "", ""}, 2560, 1809},
      {TestPage{612, 792, "100 100 300 200", ""}, 2560, 1280},
      {TestPage{500, 500, "", ""}, 2560, 2560},
  };
  for (const auto& test : cases) {
    const auto document = LoadOrFail(MakePdf({test.page}));
    ASSERT_TRUE(document);
    const RgbImage image = RenderPage(*document, 0);
    // One pixel of tolerance leaves the rounding of the shorter side open.
    EXPECT_NEAR(image.width, test.width, 1) << test.page.width << "x" << test.page.height;
    EXPECT_NEAR(image.height, test.height, 1) << test.page.width << "x" << test.page.height;
  }
}

TEST(PdfPagesTest, PagesAreBaselineJpegsOfQuality90) {
  const auto document = LoadOrFail(MakePdf({ColourBandsPage()}));
  ASSERT_TRUE(document);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(document->RenderJpeg(0, 2560, jpeg));
  const std::vector<uint8_t> markers = JpegMarkers(jpeg);
  EXPECT_NE(std::find(markers.begin(), markers.end(), 0xC0), markers.end()) << "no baseline frame";
  EXPECT_EQ(std::find(markers.begin(), markers.end(), 0xC2), markers.end()) << "progressive frame";

  // The standard tables scaled for quality 90: (value * 20 + 50) / 100, at least 1.
  const int luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                             14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                             18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  std::vector<uint16_t> expected;
  for (const int value : luminance) {
    // Integer division drops the fraction: 16 gives 370 / 100 = 3, the value expected first in the
    // stored table, and 121 gives 2470 / 100 = 24.
    expected.push_back(static_cast<uint16_t>(std::max(1, (value * 20 + 50) / 100)));
  }
  std::vector<uint16_t> stored = QuantisationTable(jpeg, 0);
  ASSERT_EQ(stored.size(), 64u);
  EXPECT_EQ(stored[0], 3);
  // JPEG files store a table in zigzag order, while the list above runs row by row. Sorting both
  // compares the values whatever their order; only the first entry, which is the same in either
  // order, is checked in its place.
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(QuantisationTable(jpeg, 1).size(), 64u);
}

// A render past the time limit fails the page; the document renders again
// once the abandoned render has let go of it.
TEST(PdfPagesTest, APagePastTheTimeLimitFailsAndTheDocumentStaysUsable) {
  const auto document = LoadOrFail(MakePdf({ColourBandsPage()}));
  ASSERT_TRUE(document);
  std::vector<uint8_t> jpeg = {1, 2, 3};
  EXPECT_FALSE(document->RenderJpeg(0, 2560, jpeg, std::chrono::milliseconds(0)));
  // Without a limit argument the default one applies, and it has to outlast whatever is left of
  // the abandoned render.
  ASSERT_TRUE(document->RenderJpeg(0, 2560, jpeg));
  RgbImage image;
  EXPECT_TRUE(DecodeJpeg(jpeg, image));
}

TEST(PdfPagesTest, ColoursAndWhitePaperComeOutRight) {
  TestPage page = ColourBandsPage(600, 400);
  // The top quarter is left empty: white paper.
  page.content = "1 0 0 rg 0 0 200 300 re f 0 1 0 rg 200 0 200 300 re f 0 0 1 rg 400 0 200 300 re f";
  const auto document = LoadOrFail(MakePdf({page}));
  ASSERT_TRUE(document);
  const RgbImage image = RenderPage(*document, 0);
  // PDF measures from the bottom and the image from the top, so three quarters down is about 100
  // pt above the lower edge, inside the bands. A tenth down is about 360 pt up, above the 300 pt
  // where the bands end. The x positions are the middles of the three bands.
  const int y = image.height * 3 / 4;
  const struct {
    int x;
    int y;
    int r, g, b;
  } samples[] = {{image.width / 6, y, 255, 0, 0},
                 {image.width / 2, y, 0, 255, 0},
                 {image.width * 5 / 6, y, 0, 0, 255},
                 {image.width / 2, image.height / 10, 255, 255, 255}};
  for (const auto& sample : samples) {
    const uint8_t* pixel = image.At(sample.x, sample.y);
    // JPEG is lossy, so flat colours may come back a few levels off.
    EXPECT_NEAR(pixel[0], sample.r, 8) << sample.x << "," << sample.y;
    EXPECT_NEAR(pixel[1], sample.g, 8) << sample.x << "," << sample.y;
    EXPECT_NEAR(pixel[2], sample.b, 8) << sample.x << "," << sample.y;
  }
}

TEST(PdfPagesTest, CropBoxSmallerThanTheMediaBoxShowsOnlyItsArea) {
  // Red left of x=200, blue right of it; the crop box 100..300 x 100..200 shows half of each.
  const auto document = LoadOrFail(MakePdf({TestPage{612, 792, "100 100 300 200",
                                                     "1 0 0 rg 0 0 200 792 re f 0 0 1 rg 200 0 412 792 re f"}}));
  ASSERT_TRUE(document);
  const RgbImage image = RenderPage(*document, 0);
  EXPECT_NEAR(image.width, 2560, 1);
  EXPECT_NEAR(image.height, 1280, 1);
  // A quarter of the width is 50 pt into the crop box, x = 150 on the page and so red; three
  // quarters is x = 250 and so blue.
  EXPECT_GT(image.At(image.width / 4, image.height / 2)[0], 240);
  EXPECT_GT(image.At(image.width * 3 / 4, image.height / 2)[2], 240);
  // Blue alone would not tell the blue area from white paper, which is just as high in blue; low
  // red does.
  EXPECT_LT(image.At(image.width * 3 / 4, image.height / 2)[0], 16);
}

TEST(PdfPagesTest, PixelsMatchPdftoppm) {
  TempFolder folder;
  const std::string pdf = folder.Path("sample.pdf");
  // Both renderers get the same file. The second page adds a crop box away from the origin,
  // overlapping fills and a slanted stroke, whose edges depend on antialiasing.
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage(),
                                       TestPage{612, 792, "50 50 400 700",
                                                "0.2 0.4 0.8 rg 60 60 200 300 re f 0 g 300 400 80 80 re f "
                                                "1 0.5 0 RG 8 w 70 600 m 380 120 l S"}})));
  const std::vector<uint8_t> bytes = ReadBytes(pdf);
  const auto document = LoadOrFail(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(document);
  for (uint32_t index = 0; index < 2; ++index) {
    const std::string prefix = folder.Path("peer" + std::to_string(index));
    const std::string page = std::to_string(index + 1);
    // pdftoppm counts pages from 1, hence the separate page number. With -singlefile it adds no
    // page number to the output name, so the result is found at the prefix plus .ppm.
    ASSERT_TRUE(RunCommand("pdftoppm -cropbox -scale-to 2560 -singlefile -f " + page + " -l " + page + " " + pdf + " " +
                    prefix));
    RgbImage peer;
    ASSERT_TRUE(ReadPpm(prefix + ".ppm", peer));
    const RgbImage ours = RenderPage(*document, index);
    EXPECT_NEAR(ours.width, peer.width, 1);
    EXPECT_NEAR(ours.height, peer.height, 1);
    // Exact equality is out of reach, as our side has been through JPEG and the peer has not. By
    // the usual formula for 8-bit samples, 35 dB is a mean squared error of about 21, or some 4.5
    // levels of 255.
    EXPECT_GT(Psnr(ours, peer), 35.0) << "page " << page;
  }
}

TEST(PdfPagesTest, UnusableDocumentsAreRefusedWithTheirReason) {
  TempFolder folder;
  const std::string plain = folder.Path("plain.pdf");
  ASSERT_TRUE(WriteBytes(plain, MakePdf({ColourBandsPage()})));
  // Both copies are encrypted, but only locked.pdf is expected to be refused: encryption by itself
  // is no reason to turn a document away.
  ASSERT_TRUE(RunCommand("qpdf --encrypt secret owner 256 -- " + plain + " " + folder.Path("locked.pdf")));
  ASSERT_TRUE(RunCommand("qpdf --encrypt '' owner 256 -- " + plain + " " + folder.Path("open.pdf")));

  // Cutting at 40 bytes leaves the header and a piece of the catalog, with no page tree or
  // cross-reference table. The last case is a complete file whose page tree is empty, so it must
  // get a reason of its own.
  const struct {
    std::vector<uint8_t> bytes;
    std::string error;
  } cases[] = {
      {Bytes("GIF89a this is no PDF at all"), "not a readable PDF"},
      {Bytes(MakePdf({ColourBandsPage()}).substr(0, 40)), "not a readable PDF"},
      {ReadBytes(folder.Path("locked.pdf")), "password protected"},
      {Bytes(MakePdf({})), "no pages"},
  };
  for (const auto& test : cases) {
    // The preset text shows that a refusal replaces the message, and further down that a
    // successful load leaves it alone.
    std::string error = "untouched";
    EXPECT_FALSE(CPdfPages::Load(test.bytes, error));
    EXPECT_EQ(error, test.error);
  }
  std::string error = "untouched";
  const auto opened = CPdfPages::Load(ReadBytes(folder.Path("open.pdf")), error);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->PageCount(), 1);
  EXPECT_EQ(error, "untouched");
}

TEST(PdfPagesTest, RenderRefusesIndexesBeyondTheCountAndEmptyBoxes) {
  const auto document = LoadOrFail(MakePdf({ColourBandsPage(), TestPage{612, 792, "10 10 10 10", ""}}));
  ASSERT_TRUE(document);
  // The preset bytes must survive all three refusals: a failed render leaves the caller's buffer
  // as it was.
  std::vector<uint8_t> jpeg{1, 2, 3};
  // Index 2 is the first beyond two pages. The next call asks for a size of zero, and the last one
  // for the page whose crop box has neither width nor height.
  EXPECT_FALSE(document->RenderJpeg(2, 2560, jpeg));
  EXPECT_FALSE(document->RenderJpeg(0, 0, jpeg));
  EXPECT_FALSE(document->RenderJpeg(1, 2560, jpeg));
  EXPECT_EQ(jpeg, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PdfPagesTest, EncoderFailureReturnsInsteadOfEndingTheProcess) {
  // Wider than any JPEG may be: libjpeg raises a fatal error.
  std::vector<uint8_t> white(70000 * 3 * 2, 0xFF);
  CEncoderMemory memory;
  std::vector<uint8_t> jpeg{7};
  // A JPEG frame header holds the width in 16 bits, so 65535 is the most it can state.
  EXPECT_FALSE(EncodeJpeg(RgbRows{white.data(), 70000, 2, 70000 * 3}, memory, jpeg));
  EXPECT_EQ(jpeg, std::vector<uint8_t>{7});
  // Rows shorter than their pixels are refused before the encoder sees them.
  EXPECT_FALSE(EncodeJpeg(RgbRows{white.data(), 4, 4, 11}, memory, jpeg));
  EXPECT_EQ(jpeg, std::vector<uint8_t>{7});

  // The memory is the one the failed calls were given, so an encoder error must leave it fit for
  // further use.
  EXPECT_TRUE(EncodeJpeg(RgbRows{white.data(), 4, 4, 12}, memory, jpeg));
  EXPECT_GT(jpeg.size(), 100u);
}

// The encoder's memory starts at half a byte a pixel and doubles: noise, which
// needs more, comes out whole, and the same picture encoded again into the
// grown memory gives the same bytes.
TEST(PdfPagesTest, EncoderMemoryGrowsAndIsReused) {
  const int width = 600;
  const int height = 400;
  std::vector<uint8_t> noise(static_cast<size_t>(width) * height * 3);
  uint32_t seed = 99;
  for (uint8_t& value : noise) {
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same noise on every
    // run.
    seed = seed * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    value = static_cast<uint8_t>(seed >> 24);
  }
  const RgbRows rows{noise.data(), width, height, static_cast<size_t>(width) * 3};
  CEncoderMemory memory;
  std::vector<uint8_t> first;
  ASSERT_TRUE(EncodeJpeg(rows, memory, first));
  // Half a byte a pixel is 120000 bytes here. A smaller result would have fitted from the start
  // and left the growth untested.
  EXPECT_GT(first.size(), static_cast<size_t>(width) * height / 2) << "the memory had to grow";
  RgbImage decoded;
  ASSERT_TRUE(DecodeJpeg(first, decoded));
  EXPECT_EQ(decoded.width, width);
  EXPECT_EQ(decoded.height, height);
  std::vector<uint8_t> second;
  ASSERT_TRUE(EncodeJpeg(rows, memory, second));
  EXPECT_EQ(second, first);
}

// Pages are drawn into a bitmap kept from the page before: a page drawn after
// others of other sizes and content must come out byte for byte as it does
// alone, and pages drawn from several threads at once likewise.
TEST(PdfPagesTest, PagesDrawnAfterOthersMatchPagesDrawnAlone) {
  const std::string pdf = MakePdf({ColourBandsPage(), TestPage{300, 400, "", "0 0 1 rg 50 50 100 100 re f"}, ColourBandsPage(400, 500),
                                   TestPage{612, 792, "100 100 300 200", ""}});
  std::vector<std::vector<uint8_t>> alone(4);
  for (uint32_t index = 0; index < 4; ++index) {
    // A new document for each page, so that no other page has been drawn in it before.
    const auto document = LoadOrFail(pdf);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->RenderJpeg(index, 640, alone[index]));
  }
  const auto document = LoadOrFail(pdf);
  ASSERT_TRUE(document);
  // The order goes back to earlier pages after others. Page 3 has no content and follows the
  // colour bands of page 0, so anything left in the bitmap would show on its white paper.
  for (const uint32_t index : {0u, 1u, 2u, 0u, 3u, 1u}) {
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(document->RenderJpeg(index, 640, jpeg));
    EXPECT_EQ(jpeg, alone[index]) << "page " << index;
  }
  // Sized before the threads start: each writes to its own element, and the vector never moves
  // under them.
  std::vector<std::vector<uint8_t>> together(8);
  std::vector<std::thread> threads;
  for (uint32_t i = 0; i < together.size(); ++i) {
    // The index is captured by value, since the loop changes it while threads run. Threads i and i
    // + 4 draw the same page.
    threads.emplace_back([&, i] { EXPECT_TRUE(document->RenderJpeg(i % 4, 640, together[i])); });
  }
  // The results may be read only once all threads have ended.
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (uint32_t i = 0; i < together.size(); ++i) {
    EXPECT_EQ(together[i], alone[i % 4]) << "thread " << i;
  }
}

}  // namespace
}  // namespace pdfpages::testing
