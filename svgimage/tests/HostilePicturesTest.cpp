// Small pictures that made librsvg panic (which, in the host's process,
// aborted the host), allocate gigabytes or draw for weeks, each read and
// drawn through the add-on in the test host: each ends within the drawing
// time limit and a margin, with its reason in the log; the host carries on
// (it is this test process), its process tree never holds more than the
// host's own memory and one worker's limit; and an ordinary picture then
// decodes in the same process. Where the time limit is not what ends a
// picture, the workers get one only a hang reaches, so that a busy machine
// cannot turn a reason into another.

#include <gtest/gtest.h>

#include <unistd.h>

#include <png.h>

#include <chrono>
#include <string>
#include <vector>

#include "CaseName.h"
#include "InProcessPicture.h"
#include "SvgDecoderFixture.h"
#include "SvgLimits.h"
#include "WorkerProcesses.h"

namespace svgimage_test {
namespace {

using std::chrono::milliseconds;

// What the host's tree may hold beyond its own memory and a worker's limit:
// the decode's buffer and the other workers of the pool, idle.
constexpr uint64_t kHostMargin = uint64_t{96} << 20;
// How long past the drawing time limit a picture may take to end, on a busy
// machine.
constexpr std::chrono::seconds kEndMargin{50};

// A one-bit grey PNG of `side` x `side`, all black: a few tens of kilobytes
// that decode to side x side RGB pixels.
std::string LargeOneBitPng(uint32_t side) {
  std::string png;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(writer);
  png_set_write_fn(
      writer, &png,
      [](png_structp written, png_bytep data, size_t length) {
        static_cast<std::string*>(png_get_io_ptr(written))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(writer, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  std::vector<png_byte> row((side + 7) / 8, 0);
  for (uint32_t y = 0; y < side; ++y) {
    png_write_row(writer, row.data());
  }
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return png;
}

const std::string kTextPanic = Svg(R"(width="100" height="100")", R"(<text font-size="2e6">W</text>)");

std::string ConvolveOfOrder(int order) {
  std::string kernel;
  for (int i = 0; i < order * order; ++i) {
    kernel += i == 0 ? "1" : " 1";
  }
  return Svg(R"(width="100" height="100")", R"(<filter id="f"><feConvolveMatrix order=")" + std::to_string(order) +
                                                R"(" kernelMatrix=")" + kernel + R"("/></filter>)"
                                                R"svg(<rect width="100" height="100" fill="red" filter="url(#f)"/>)svg");
}

const std::string kTilePattern = R"(<pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse">)"
                                 R"(<rect width="5" height="5" fill="blue"/></pattern>)";

const std::string kTileThroughAUse =
    Svg(R"(width="100" height="100")", "<defs>" + kTilePattern +
                                           R"svg(<rect id="r" width="1" height="1" fill="url(#p)"/></defs>)svg"
                                           R"svg(<use href="#r" transform="scale(3000)"/>)svg");

const std::string kTileThroughAMarker = Svg(
    R"(width="100" height="100")",
    "<defs>" + kTilePattern +
        R"svg(<marker id="m" markerWidth="10" markerHeight="10" style="overflow:visible">)svg"
        R"svg(<rect width="10" height="10" fill="url(#p)"/></marker></defs>)svg"
        R"svg(<path d="M10 10 L50 50" stroke="black" stroke-width="2000" marker-end="url(#m)"/>)svg");

// Made when its case runs: the PNG takes a moment to write.
std::string LargeRaster() {
  return Svg(R"(width="100" height="100")", R"(<image width="100" height="100" href="data:image/png;base64,)" +
                                                Base64(LargeOneBitPng(20000)) + R"("/>)");
}

// cairo refuses the edges of its dashes past 2^31 bytes (at about 0.9 GB,
// before the worker's limit; rsvg-convert fails the same way).
const std::string kLongFineDash = Svg(R"(width="1000" height="1000")",
                                      R"(<line x2="1e9" y2="1e9" stroke="black" stroke-dasharray="0.1"/>)");

const std::string kEndlessTurbulence =
    Svg(R"(width="500" height="500")", R"(<filter id="t"><feTurbulence baseFrequency="0.05" numOctaves="100000000"/>)"
                                       R"svg(</filter><rect width="500" height="500" filter="url(#t)"/>)svg");

// 60 masks, each masking the next, over a picture of 4000 x 4000.
std::string ManyMasks() {
  std::string masks;
  for (int i = 0; i < 60; ++i) {
    const std::string masked = i > 0 ? R"svg( mask="url(#m)svg" + std::to_string(i - 1) + R"svg()")svg" : "";
    masks += R"svg(<mask id="m)svg" + std::to_string(i) + R"svg("><rect width="4000" height="4000" fill="white")svg" +
             masked + "/></mask>";
  }
  return Svg(R"(width="4000" height="4000")", masks + R"svg(<rect width="4000" height="4000" mask="url(#m59)"/>)svg");
}

std::string TextPanic() { return kTextPanic; }
std::string Convolve21() { return ConvolveOfOrder(21); }
std::string TileThroughAUse() { return kTileThroughAUse; }
std::string TileThroughAMarker() { return kTileThroughAMarker; }
std::string LongFineDash() { return kLongFineDash; }
std::string EndlessTurbulence() { return kEndlessTurbulence; }

struct HostileCase {
  const char* name;
  std::string (*picture)();
  uint32_t width, height;
  const char* reason;  // the last log line
  milliseconds timeLimit;
  // Bounded by the memory limit, which sanitizer builds do not have.
  bool needsMemoryLimit;
};

SVGIMAGE_PRINT_CASE_BY_NAME(HostileCase)

const char* const kDrawingStopped = "Decode: librsvg stopped with signal 6 (SIGABRT) while drawing the SVG";
const char* const kReadingStopped = "LoadImageFromMemory: librsvg stopped with signal 6 (SIGABRT) while reading the SVG";
const char* const kNeedsTooMuch = "Decode: Drawing the SVG needed more memory than the limit of 1 GiB; giving up";

const HostileCase kHostileCases[] = {
    {"text of font size 2e6", TextPanic, 100, 100, kDrawingStopped, kOnlyAHangReaches, false},
    {"a convolve of order 21", Convolve21, 100, 100, kReadingStopped, kOnlyAHangReaches, false},
    {"a tile scaled through a use", TileThroughAUse, 100, 100, kNeedsTooMuch, kOnlyAHangReaches, true},
    {"a tile scaled through a marker", TileThroughAMarker, 100, 100, kNeedsTooMuch, kOnlyAHangReaches, true},
    {"a data raster of 20000 x 20000", LargeRaster, 100, 100, kNeedsTooMuch, kOnlyAHangReaches, true},
    {"a long fine dash", LongFineDash, 1000, 1000, "Decode: Rendering SVG to 1000x1000 failed", kOnlyAHangReaches,
     true},
    {"many masks", ManyMasks, 4000, 4000, kNeedsTooMuch, kOnlyAHangReaches, true},
    {"endless turbulence", EndlessTurbulence, 500, 500, "Decode: Drawing the SVG took longer than 10 s; giving up",
     svgimage::kDrawingTimeLimit, false},
};

class HostilePicturesTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePicturesTest, EndsWithItsReasonAndTheNextPictureDecodes) {
  const HostileCase& c = GetParam();
  if (c.needsMemoryLimit && svgimage::WorkerSettings::kSanitizedBuild) {
    GTEST_SKIP() << "a sanitizer build's workers have no memory limit: the sanitizers reserve terabytes of "
                    "address space";
  }
  const std::string svg = c.picture();
  InProcessPicture picture(c.timeLimit);
  TreeMemoryWatch watch(getpid());
  const auto start = std::chrono::steady_clock::now();
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(picture.LoadAndDecode(svg, c.width, c.height, pixels));
  const auto took = std::chrono::steady_clock::now() - start;
  const uint64_t peak = watch.TreePeak();
  EXPECT_EQ(picture.LastLogLine(), c.reason);
  EXPECT_LT(took, svgimage::kDrawingTimeLimit + kEndMargin);
  EXPECT_LE(peak, watch.RootAtStart() + svgimage::kWorkerMemoryLimit + kHostMargin)
      << "the host held " << watch.RootAtStart() << " bytes at the start";

  ASSERT_TRUE(picture.LoadAndDecode(kHalfRed, 2, 2, pixels)) << picture.LastLogLine();
  const std::vector<uint8_t> halfRed = {0, 0, 0x80, 0x80};
  EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), halfRed);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePicturesTest, ::testing::ValuesIn(kHostileCases), CaseName());

}  // namespace
}  // namespace svgimage_test
