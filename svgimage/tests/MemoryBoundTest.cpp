// Small files that once made librsvg allocate gigabytes or draw for minutes,
// each decoded by the test host under a memory limit (RLIMIT_AS, so only in
// the optimised build: the sanitizers reserve terabytes of address space)
// and a time limit only a hang reaches: each is refused with its reason,
// while pictures that use the same means as users do decode.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "CaseName.h"
#include "SvgDecoderFixture.h"

namespace svgimage_test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro under the address sanitizer, while Clang answers through __has_feature. That
// test is nested because a compiler without __has_feature could not parse the call, even behind a
// defined() check on the same line.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// Packs three bytes into 24 bits and writes them as four digits of 6 bits, first bits first. A
// short last group is filled with zero bits and padded: the single byte "M" (0x4D) gives digits 19
// and 16, so "TQ==". Empty input gives an empty string.
std::string Base64(const std::string& bytes) {
  static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte of 0x80 or more, such as the first byte of a
    // PNG, would be sign-extended, and in the second or third place its extra ones would overwrite
    // the bytes before it.
    uint32_t bits = static_cast<uint8_t>(bytes[i]) << 16;
    bits |= i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0;
    bits |= i + 2 < bytes.size() ? static_cast<uint8_t>(bytes[i + 2]) : 0;
    for (size_t digit = 0; digit < 4; ++digit) {
      // With one byte left, digits 0 and 1 pass this test; with two left, digits 0 to 2. The
      // remaining places become '='. In a full group all four pass.
      out += i + digit <= bytes.size() ? kDigits[(bits >> (18 - 6 * digit)) & 63] : '=';
    }
  }
  return out;
}

// A PNG photograph stand-in of width x height, as Inkscape embeds one.
std::string PngDataUrl(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 0.5, 0.3, 0.2);
  cairo_paint(context);
  cairo_destroy(context);
  std::string png;
  // Cairo hands over the PNG in several pieces, so the callback appends each to the string passed
  // as closure. The lambda captures nothing, which lets it convert to the C function pointer cairo
  // expects.
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  return "data:image/png;base64," + Base64(png);
}

// The filled shape stays at 100 x 100 and only the tile grows. At 4 bytes a pixel, a whole tile of
// side 30000 would take 3.6 GB, far over the limit of the test, but one of side 16000 about 1 GB,
// which alone would fit.
std::string TilePattern(int side) {
  const std::string s = std::to_string(side);
  return Svg(R"svg(width="100" height="100")svg",
             R"svg(<pattern id="p" width=")svg" + s + R"svg(" height=")svg" + s + R"svg(" patternUnits="userSpaceOnUse">)svg"
             R"svg(<rect width=")svg" + s + R"svg(" height=")svg" + s + R"svg(" fill="red"/></pattern>)svg"
             R"svg(<rect width="100" height="100" fill="url(#p)"/>)svg");
}

// Each feOffset names no input and so takes the result before it, but feMerge at the end reads all
// 50 by name, so none can be dropped early. At 2048 x 2048 and 4 bytes a pixel one result is 16
// MiB, and 50 are 800 MiB.
std::string FilterKeeping50Results() {
  std::string primitives, merge;
  for (int i = 0; i < 50; ++i) {
    primitives += R"svg(<feOffset dx="1" result="r)svg" + std::to_string(i) + R"svg("/>)svg";
    merge += R"svg(<feMergeNode in="r)svg" + std::to_string(i) + R"svg("/>)svg";
  }
  return Svg(R"svg(width="2048" height="2048")svg", R"svg(<filter id="f">)svg" + primitives + "<feMerge>" + merge +
                                                 R"svg(</feMerge></filter><rect width="2048" height="2048" fill="red" )svg"
                                                 R"svg(filter="url(#f)"/>)svg");
}

// A 4000-letter text drawn 100 times by <use> elements, in a document of
// its own in a data: URL.
std::string UsesInADataUrl() {
  // The uses multiply: #b draws #a 10 times and #a draws #t 10 times, so 100 x 4000 = 400,000
  // letters come from one reference in the outer document. The namespace is written out because
  // this text is parsed as a document by itself.
  const std::string inner = R"svg(<svg xmlns="http://www.w3.org/2000/svg"><text id="t">)svg" + std::string(4000, 'x') +
                            R"svg(</text><g id="a">)svg" + Repeat(R"svg(<use href="#t"/>)svg", 10) + R"svg(</g><g id="b">)svg" +
                            Repeat(R"svg(<use href="#a"/>)svg", 10) + "</g></svg>";
  return Svg(R"svg(width="100" height="100")svg",
             R"svg(<use href="data:image/svg+xml;base64,)svg" + Base64(inner) + R"svg(#b"/>)svg");
}

// The tile is only 10 x 10, so pixels are not the cost here. Laying out the 4000 letters anew for
// each of the 300 fills would make 1,200,000 letters.
std::string TextInAPatternUsed300Times() {
  return Svg(R"svg(width="100" height="100")svg",
             R"svg(<pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse"><text>)svg" +
                 std::string(4000, 'x') + "</text></pattern>" +
                 Repeat(R"svg(<rect width="1" height="1" fill="url(#p)"/>)svg", 300));
}

// A pattern of 100 x 100 given by a style sheet, drawn 160 times larger.
std::string StyledPatternUsedLarger() {
  // Neither the drawn rect nor the use names the pattern; only the style rule links them. The
  // scale turns the tile into 100 x 160 = 16000 pixels a side, as large as the smaller tile
  // TilePattern is asked for.
  return Svg(R"svg(width="100" height="100")svg",
             R"svg(<style>rect { fill: url(#p) }</style><pattern id="p" width="100" height="100" )svg"
             R"svg(patternUnits="userSpaceOnUse"><rect width="100" height="100" fill="blue"/></pattern>)svg"
             R"svg(<defs><rect id="r" width="1" height="1"/></defs><use href="#r" transform="scale(160)"/>)svg");
}

// The filter region is a fraction of each group's bounding box, here a tenth added on every side,
// so each blur covers a small part of the 1920 x 1080 canvas.
std::string BlurredGroups() {
  std::string groups;
  for (int i = 0; i < 8; ++i) {
    const std::string x = std::to_string(i * 90);
    groups += R"svg(<g filter="url(#b)"><path fill="#369" d="m )svg" + x + R"svg( 100 c 10,-20 30,-20 40,0 z"/>)svg"
              R"svg(<circle cx=")svg" + x + R"svg(" cy="130" r="12"/></g>)svg";
  }
  return Svg(R"svg(width="1920" height="1080")svg", R"svg(<filter id="b" x="-0.1" y="-0.1" width="1.2" height="1.2">)svg"
                                              R"svg(<feGaussianBlur stdDeviation="4"/></filter>)svg" + groups);
}

// Ten boxes fill a row, so box 11 stands at x = 100, y = 60. The filter is on the rect alone; the
// label is drawn without it.
std::string ShadowedBoxes() {
  std::string boxes;
  for (int i = 0; i < 12; ++i) {
    const std::string x = std::to_string(i % 10 * 100), y = std::to_string(i / 10 * 60);
    boxes += R"svg(<rect x=")svg" + x + R"svg(" y=")svg" + y + R"svg(" width="90" height="50" fill="#eee" filter="url(#s)"/>)svg"
             R"svg(<text x=")svg" + x + R"svg(" y=")svg" + y + R"svg(" dy="30">Box</text>)svg";
  }
  return Svg(R"svg(width="1000" height="600")svg",
             R"svg(<filter id="s"><feGaussianBlur in="SourceAlpha" stdDeviation="3" result="blur"/>)svg"
             R"svg(<feOffset dx="2" dy="2" result="o"/><feMerge><feMergeNode in="o"/>)svg"
             R"svg(<feMergeNode in="SourceGraphic"/></feMerge></filter>)svg" + boxes);
}

// Shapes stand 20 to a row, 40 apart: shape 45 is at x = 200, y = 80. One pattern is used 200
// times here too, but its tile is small and holds no text.
std::string HatchedShapes() {
  std::string shapes;
  for (int i = 0; i < 200; ++i) {
    shapes += R"svg(<rect x=")svg" + std::to_string(i % 20 * 40) + R"svg(" y=")svg" + std::to_string(i / 20 * 40) +
              R"svg(" width="36" height="36" fill="url(#h)" stroke="#333"/>)svg";
  }
  return Svg(R"svg(width="800" height="400")svg",
             R"svg(<pattern id="h" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">)svg"
             R"svg(<path d="M0 0 V8" stroke="#000"/></pattern>)svg" + shapes);
}

// With objectBoundingBox content units the 1 x 1 image stretches over the whole box of its circle.
// The circles span y 810 to 910, below the photograph, which ends at 768.
std::string PhotoAndImageFill() {
  std::string circles;
  for (int i = 0; i < 8; ++i) {
    circles += R"svg(<circle cx=")svg" + std::to_string(60 + i * 120) + R"svg(" cy="860" r="50" fill="url(#i)"/>)svg";
  }
  return Svg(R"svg(width="1024" height="920")svg",
             R"svg(<pattern id="i" width="1" height="1" patternContentUnits="objectBoundingBox"><image width="1" )svg"
             R"svg(height="1" preserveAspectRatio="none" href=")svg" + PngDataUrl(64, 64) + R"svg("/></pattern>)svg"
             R"svg(<image width="1024" height="768" href=")svg" + PngDataUrl(1024, 768) + R"svg("/>)svg" + circles);
}

// The table holds finished documents, so all of them, with their embedded PNGs, are built during
// static initialisation, even in a build that then skips every case.
struct BoundCase {
  const char* name;
  std::string svg;
  const char* refusal;  // part of the log line; null when it decodes
};

SVGIMAGE_PRINT_CASE_BY_NAME(BoundCase)

const BoundCase kBoundCases[] = {
    {"a pattern tile of 30000 x 30000", TilePattern(30000), "Refusing to draw the SVG"},
    {"a pattern tile of 16000 x 16000", TilePattern(16000), "Refusing to draw the SVG: one of its patterns"},
    {"a filter keeping 50 results at 2048 x 2048", FilterKeeping50Results(),
     "Refusing to draw the SVG: one of its patterns or filters"},
    {"a use tree in a data: URL", UsesInADataUrl(), "draws an SVG document from a data: URL"},
    {"text in a pattern used 300 times", TextInAPatternUsed300Times(), "of its text again"},
    {"a styled pattern drawn larger by a use", StyledPatternUsedLarger(), "Refusing to draw the SVG"},
    {"8 blurred groups", BlurredGroups(), nullptr},
    {"12 boxes with drop shadows", ShadowedBoxes(), nullptr},
    {"200 hatched shapes", HatchedShapes(), nullptr},
    {"an embedded photo and image fills", PhotoAndImageFill(), nullptr},
};

class MemoryBoundTest : public ::testing::TestWithParam<BoundCase> {};

// Decoding runs in a child process because the limits must bind the decoder and not the test
// program, and because a crash there then shows up as an exit code.
TEST_P(MemoryBoundTest, RefusedOrDecodedWithinTheBound) {
  if (kSanitized) {
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  }
  const BoundCase& c = GetParam();
  TempFolder folder;
  const std::string svg = folder.Write("picture.svg", c.svg);
  const std::string png = (folder.Path() / "picture.png").string();
  // 1.5 GiB of address space, and 10 minutes.
  const std::string command = "ulimit -v 1572864 && timeout 600 '" + ProgramPath("mivu-host") + "' svg '" + svg +
                              "' '" + png + "' 2>&1";
  // ulimit counts in KiB, and && keeps the host from starting if the limit cannot be set. 2>&1
  // puts the log lines into run.output, where the refusal is looked for.
  const CommandRun run = RunCommand(command);
  // Without this check, -1 would satisfy the "not 0" that a refusal expects.
  ASSERT_NE(run.exitCode, -1) << run.output;
  if (c.refusal == nullptr) {
    // Only the exit code counts here; the pixels of the written PNG are not compared.
    EXPECT_EQ(run.exitCode, 0) << run.output;
  } else {
    EXPECT_NE(run.exitCode, 0) << run.output;
    // A crash, a failed allocation or a timeout also ends with a code other than 0, so only the
    // reason in the log shows that the picture was refused on purpose.
    EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryBoundTest, ::testing::ValuesIn(kBoundCases), CaseName());

}  // namespace
}  // namespace svgimage_test
