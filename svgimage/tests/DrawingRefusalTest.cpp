// What a drawing would make librsvg allocate at the size asked: a diagram
// whose boxes all cast drop shadows, as diagram tools write them, is drawn
// at the sizes a screen asks for; only far larger it is refused.

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "SvgDocument.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

// 60 boxes of a 1200 x 800 diagram, each with a label and the drop shadow
// diagram tools give every shape (a blur, an offset, a flood, a composite
// and a blend).
std::string ShadowedDiagram() {
  std::string svg =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="800" viewBox="0 0 1200 800"><defs>)svg"
      R"svg(<filter id="dropShadow" x="-10%" y="-10%" width="130%" height="130%">)svg"
      R"svg(<feGaussianBlur in="SourceAlpha" stdDeviation="1.7" result="blur"/>)svg"
      R"svg(<feOffset in="blur" dx="3" dy="3" result="offsetBlur"/>)svg"
      R"svg(<feFlood flood-color="#3D4574" flood-opacity="0.4" result="offsetColor"/>)svg"
      R"svg(<feComposite in="offsetColor" in2="offsetBlur" operator="in" result="offsetBlur"/>)svg"
      R"svg(<feBlend in="SourceGraphic" in2="offsetBlur"/></filter></defs>)svg";
  for (int box = 0; box < 60; ++box) {
    const std::string x = std::to_string(40 + box % 10 * 110), y = std::to_string(40 + box / 10 * 110);
    svg += R"svg(<g filter="url(#dropShadow)"><rect x=")svg" + x + R"svg(" y=")svg" + y +
           R"svg(" width="90" height="60" fill="#dae8fc" stroke="#6c8ebf"/><text x=")svg" + x + R"svg(" y=")svg" + y +
           R"svg(" dy="35">Box</text></g>)svg";
  }
  return svg + "</svg>";
}

struct RefusalCase {
  const char* name;
  uint32_t width, height;
  bool refused;
};

SVGIMAGE_PRINT_CASE_BY_NAME(RefusalCase)

const RefusalCase kRefusalCases[] = {
    {"at its own size", 1200, 800, false},
    {"filling a full HD screen", 1620, 1080, false},
    {"at 1920 x 1280", 1920, 1280, false},
    {"at 3840 x 2560", 3840, 2560, true},
};

class DrawingRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DrawingRefusalTest, ADiagramOfShadowedBoxes) {
  const RefusalCase& c = GetParam();
  const std::string svg = ShadowedDiagram();
  const auto document = SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
  ASSERT_TRUE(document);
  const std::string refusal = document->DrawingRefusal(c.width, c.height);
  EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingRefusalTest, ::testing::ValuesIn(kRefusalCases), CaseName());

// A style sheet is read for the patterns and filters it names in one pass,
// however many "url(" it holds with or without their ')': four megabytes of
// them once took minutes.
TEST(DrawingRefusal, AStyleSheetFullOfUrlsIsReadInOnePass) {
  for (const std::string& repeated : {std::string("url("), std::string("a{fill:url(#p)}  ")}) {
    std::string sheet;
    while (sheet.size() < 4 * 1024 * 1024) sheet += repeated;
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><style>)svg" +
                            sheet + R"svg(</style><rect width="10" height="10"/></svg>)svg";
    const auto document = SvgDocument::LoadFromData(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
    ASSERT_TRUE(document) << repeated;
    EXPECT_EQ(document->DrawingRefusal(100, 100), "") << repeated;
  }
}

}  // namespace
}  // namespace svgimage
