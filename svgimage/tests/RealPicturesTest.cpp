// Pictures as users make them, none of which may be refused: a diagram of
// 1500 labelled boxes by Graphviz and a chart of 2000 labelled points by
// gnuplot (pictures/make-pictures.sh), a map with thousands of place names,
// a paragraph in one <text>, a label used 1200 times and a marker's label
// beside a long polyline (made here), and an icon theme's files.
// Each is decoded through the add-on and compared with rsvg-convert drawing
// the same file at the same size: every channel within 1. Skipped when
// rsvg-convert is absent. The pictures are decoded by the add-on's code
// linked into the test, with a drawing time limit only a hang reaches.

#include <gtest/gtest.h>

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
    ASSERT_TRUE(m_picture.Load(ReadAll(svg), width, height)) << LastLogLine();
    width = std::max(1u, width / divisor);
    height = std::max(1u, height / divisor);
    const std::string png = (m_folder.Path() / "theirs.png").string();
    ASSERT_TRUE(RunRsvgConvert(svg, width, height, png));
    mivu::host::DecodedImage ours;
    ASSERT_TRUE(m_picture.Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, ours)) << LastLogLine();
    RgbaPicture theirs;
    ASSERT_TRUE(ReadPng(png, theirs));
    ASSERT_EQ(theirs.width, width);
    ASSERT_EQ(theirs.height, height);
    size_t differing = 0;
    EXPECT_LE(LargestDifference(ours, theirs, differing), 1)
        << "at " << width << "x" << height << ": " << differing << " bytes differ";
  }

  std::string LastLogLine() {
    const auto lines = m_picture.GetHost().Log().Lines();
    return lines.empty() ? "" : lines.back().text;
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
    ASSERT_TRUE(m_picture.Load(ReadAll(icons[i]), width, height)) << icons[i] << ": " << LastLogLine();
  }
}

}  // namespace
}  // namespace svgimage_test
