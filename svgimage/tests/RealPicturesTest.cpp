// Pictures as users make them, none of which may be refused: a diagram of
// 1500 labelled boxes by Graphviz and a chart of 2000 labelled points by
// gnuplot (pictures/make-pictures.sh), a map with thousands of place names,
// a paragraph in one <text>, a label used 1200 times, a marker's label
// beside a long polyline, diagrams whose boxes cast drop shadows, blurred
// groups, hatched shapes and embedded images (made here), and an icon
// theme's files.
// Each is decoded through the add-on and compared with rsvg-convert drawing
// the same file at the same size: every channel within 1. Skipped when
// rsvg-convert is absent. The pictures are decoded by the add-on's code
// linked into the test, with a drawing time limit only a hang reaches.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "InProcessPicture.h"
#include "RsvgConvertComparison.h"
#include "SvgDecoderFixture.h"
#include "TestPaths.h"

namespace svgimage_test {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(mivu::test_paths::SourceDir()) / "svgimage" / "tests" / "pictures";
const std::filesystem::path kIconTheme = "/usr/share/icons/Adwaita/scalable";

// Deterministic numbers for the made pictures.
class Numbers {
 public:
  uint32_t Next(uint32_t below) {
    m_state = m_state * 1103515245u + 12345u;
    return (m_state >> 16) % below;
  }

 private:
  uint32_t m_state = 1;
};

std::string Word(Numbers& numbers) {
  static const char* const kSyllables[] = {"ka", "lo", "mi", "ren", "sa", "tor", "vel", "du", "an", "ber"};
  std::string word;
  for (uint32_t i = 0, count = 2 + numbers.Next(3); i < count; ++i) {
    word += kSyllables[numbers.Next(10)];
  }
  return word;
}

// A map of 1600 x 1200 with 5000 place names beside their dots and a few
// rivers, as a map renderer writes one <text> per label.
std::string MapWithThousandsOfLabels() {
  Numbers numbers;
  std::string content = R"(<rect width="1600" height="1200" fill="#f2efe9"/>)";
  for (int river = 0; river < 6; ++river) {
    content += R"(<path fill="none" stroke="#8ab4e8" stroke-width="3" d="M0 )" + std::to_string(numbers.Next(1200));
    for (int x = 40; x <= 1600; x += 40) {
      content += " L" + std::to_string(x) + " " + std::to_string(numbers.Next(1200));
    }
    content += R"("/>)";
  }
  for (int place = 0; place < 5000; ++place) {
    const std::string x = std::to_string(numbers.Next(1600));
    const std::string y = std::to_string(numbers.Next(1200));
    content += R"(<circle r="1.5" fill="#333" cx=")" + x + R"(" cy=")" + y + R"("/><text font-family="sans" )"
               R"(font-size="7" x=")" + x + R"(" dy="-3" y=")" + y + R"(">)" + Word(numbers) + "</text>";
  }
  return Svg(R"(width="1600" height="1200")", content);
}

// One <text> holding a paragraph of 1250 letters, wrapped by nothing.
std::string ParagraphInOneText() {
  Numbers numbers;
  std::string paragraph;
  while (paragraph.size() < 1250) {
    paragraph += Word(numbers) + (numbers.Next(8) == 0 ? ". " : " ");
  }
  paragraph.resize(1250);
  return Svg(R"(width="2000" height="60")",
             R"(<text font-family="serif" font-size="12" x="4" y="30">)" + paragraph + "</text>");
}

// 1200 <use> elements of a group that holds one <text> of 31 bytes, as a
// plan repeats one label: 37,200 bytes laid out again.
std::string UsesOfALabelledGroup() {
  std::string uses;
  for (int i = 0; i < 1200; ++i) {
    uses += R"(<use href="#label" x=")" + std::to_string(i % 30 * 40) + R"(" y=")" + std::to_string(i / 30 * 15) +
            R"("/>)";
  }
  return Svg(R"(width="1200" height="600")",
             R"(<defs><g id="label"><rect width="38" height="13" fill="#dde"/><text font-family="sans" )"
             R"(font-size="4" x="1" y="8">Lorem ipsum dolor sit amet, con</text></g></defs>)" + uses);
}

// A label of 5 letters in a marker at the end of one line, beside a plotted
// series of 3000 points that carries no marker, written as plotting tools
// write them ("412.37,86.05").
std::string MarkerLabelBesideALongPolyline() {
  Numbers numbers;
  const auto hundredths = [](uint32_t value) {
    return std::to_string(value / 100) + "." + std::to_string(100 + value % 100).substr(1);
  };
  std::string points;
  uint32_t y = 30000;
  for (uint32_t i = 0; i < 3000; ++i) {
    y = std::clamp<uint32_t>(y + numbers.Next(2001) - 1000, 100, 59900);
    points += hundredths(i * 80000 / 3000) + "," + hundredths(y) + " ";
  }
  return Svg(R"(width="800" height="600")",
             R"(<defs><marker id="label" markerWidth="60" markerHeight="20" refY="10" orient="auto" )"
             R"(markerUnits="userSpaceOnUse"><text font-family="sans" font-size="12" y="14">Label</text></marker>)"
             R"(</defs><polyline fill="none" stroke="#4a7" stroke-width="0.5" points=")" + points + R"("/>)"
             R"svg(<line x1="20" y1="20" x2="400" y2="300" stroke="#000" stroke-width="2" )svg"
             R"svg(marker-end="url(#label)"/>)svg");
}

// A diagram of 10 labelled boxes with 8 ports each at 1920 x 1080, as
// diagram tools write them, with a drop shadow that a style sheet gives
// every box, or that the first box alone has; `sheet` comes first in the
// style sheet.
std::string ShadowedDiagram(bool shadowsFromTheSheet, const std::string& sheet) {
  std::string content =
      "<style>" + sheet + (shadowsFromTheSheet ? ".box{filter:url(#shadow)}" : "") +
      R"svg(text{font-family:sans;font-size:14px}</style>)svg"
      R"svg(<defs><filter id="shadow" x="-10%" y="-10%" width="130%" height="130%">)svg"
      R"svg(<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="3" dy="3" result="offset"/>)svg"
      R"svg(<feFlood flood-color="#3D4574" flood-opacity="0.4"/><feComposite in2="offset" operator="in"/>)svg"
      R"svg(<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>)svg";
  for (int box = 0; box < 10; ++box) {
    const int x = 60 + box % 4 * 460, y = 60 + box / 4 * 320;
    const std::string shadow = !shadowsFromTheSheet && box == 0 ? R"svg( filter="url(#shadow)")svg" : "";
    content += R"svg(<g class="box")svg" + shadow + R"svg(><rect x=")svg" + std::to_string(x) + R"svg(" y=")svg" +
               std::to_string(y) + R"svg(" width="360" height="220" rx="8" fill="#dae8fc" stroke="#6c8ebf"/>)svg" +
               R"svg(<text x=")svg" + std::to_string(x + 20) + R"svg(" y=")svg" + std::to_string(y + 110) +
               R"svg(">Step )svg" + std::to_string(box + 1) + "</text>";
    for (int port = 0; port < 8; ++port) {
      content += R"svg(<circle cx=")svg" + std::to_string(x + 40 * port) + R"svg(" cy=")svg" + std::to_string(y) +
                 R"svg(" r="4" fill="#6c8ebf"/>)svg";
    }
    content += "</g>";
  }
  return Svg(R"(width="1920" height="1080")", content);
}

// Groups of shapes blurred by one filter, as icon sets and charts blur them.
std::string BlurredGroups() {
  std::string groups;
  for (int i = 0; i < 8; ++i) {
    const std::string x = std::to_string(i * 90);
    groups += R"svg(<g filter="url(#b)"><path fill="#369" d="m )svg" + x + R"svg( 100 c 10,-20 30,-20 40,0 z"/>)svg"
              R"svg(<circle cx=")svg" + x + R"svg(" cy="130" r="12"/></g>)svg";
  }
  return Svg(R"svg(width="1920" height="1080")svg",
             R"svg(<filter id="b" x="-0.1" y="-0.1" width="1.2" height="1.2">)svg"
             R"svg(<feGaussianBlur stdDeviation="4"/></filter>)svg" + groups);
}

// 200 shapes filled with one hatching pattern.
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

// A PNG photograph stand-in of width x height, as Inkscape embeds one.
std::string PngDataUrl(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 0.5, 0.3, 0.2);
  cairo_paint(context);
  cairo_destroy(context);
  std::string png;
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

// An embedded photograph, and circles filled with an embedded image.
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

class RealPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveRsvgConvert()) {
      GTEST_SKIP() << "rsvg-convert is not installed";
    }
  }

  // Loads `svg` through the add-on, decodes it at its reported size divided
  // by `divisor` and compares it with rsvg-convert at that size.
  void ExpectDrawnAsLibrsvgDraws(const std::filesystem::path& svg, uint32_t divisor) {
    SCOPED_TRACE(svg.filename().string());
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(m_picture.Load(ReadAll(svg), width, height)) << m_picture.LastLogLine();
    width = std::max(1u, width / divisor);
    height = std::max(1u, height / divisor);
    const std::string png = (m_folder.Path() / "theirs.png").string();
    ASSERT_TRUE(RunRsvgConvert(svg, width, height, png));
    mivu::host::DecodedImage ours;
    ASSERT_TRUE(m_picture.Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, ours)) << m_picture.LastLogLine();
    RgbaPicture theirs;
    ASSERT_TRUE(ReadPng(png, theirs));
    ASSERT_EQ(theirs.width, width);
    ASSERT_EQ(theirs.height, height);
    size_t differing = 0;
    EXPECT_LE(LargestDifference(ours, theirs, differing), 1)
        << "at " << width << "x" << height << ": " << differing << " bytes differ";
  }

  InProcessPicture m_picture{kOnlyAHangReaches};
  TempFolder m_folder;
};

TEST_F(RealPicturesTest, DiagramAndChartMadeByTools) {
  for (const char* name : {"graph.svg", "chart.svg"}) {
    const std::string svg = (m_folder.Path() / name).string();
    const std::string unpack = "gzip -dc '" + (kPictures / (std::string(name) + ".gz")).string() + "' > '" + svg + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0) << unpack;
    ExpectDrawnAsLibrsvgDraws(svg, 2);
  }
}

TEST_F(RealPicturesTest, MapWithThousandsOfLabelsAndParagraphInOneText) {
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("map.svg", MapWithThousandsOfLabels()), 2);
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("paragraph.svg", ParagraphInOneText()), 1);
}

// Text that <use> elements and a marker lay out again, well within what
// they may: neither is refused.
TEST_F(RealPicturesTest, ALabelUsed1200Times) {
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("labels.svg", UsesOfALabelledGroup()), 1);
}

TEST_F(RealPicturesTest, AMarkerLabelBesideALongPolyline) {
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("marker.svg", MarkerLabelBesideALongPolyline()), 1);
}

// Diagrams drawn at the size of a screen: one whose boxes all cast a drop
// shadow that a style sheet gives them, one with a font @import (which reads
// nothing: there is no base location).
TEST_F(RealPicturesTest, DiagramsWithDropShadowsFromAStyleSheet) {
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("shadows.svg", ShadowedDiagram(true, "")), 1);
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("import.svg", ShadowedDiagram(false, R"(@import url("fonts.css");)")), 1);
}

TEST_F(RealPicturesTest, BlurredGroupsHatchedShapesAndEmbeddedImages) {
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("blurred.svg", BlurredGroups()), 1);
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("hatched.svg", HatchedShapes()), 1);
  ExpectDrawnAsLibrsvgDraws(m_folder.Write("photo.svg", PhotoAndImageFill()), 1);
}

// Every icon loads; a sample across the theme is decoded and compared.
TEST_F(RealPicturesTest, IconTheme) {
  std::vector<std::filesystem::path> icons;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kIconTheme, error)) {
    if (entry.path().extension() == ".svg") {
      icons.push_back(entry.path());
    }
  }
  if (icons.empty()) {
    GTEST_SKIP() << "no icons in " << kIconTheme << " (Debian package adwaita-icon-theme)";
  }
  std::sort(icons.begin(), icons.end());
  for (size_t i = 0; i < icons.size(); ++i) {
    if (i % 50 == 0) {
      ExpectDrawnAsLibrsvgDraws(icons[i], 1);
      continue;
    }
    uint32_t width = 48, height = 48;
    ASSERT_TRUE(m_picture.Load(ReadAll(icons[i]), width, height)) << icons[i] << ": " << m_picture.LastLogLine();
  }
}

}  // namespace
}  // namespace svgimage_test
