// What a style sheet that may give elements patterns and filters makes the
// drawing allocate: each pattern or filter it may give, at each element it
// may give it to, read in one pass over each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CaseName.h"
#include "SvgContentBudget.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

constexpr double kEndless = HUGE_VAL;

// A 100 x 100 picture, so 10000 user units squared, holding `content`
// after a style sheet `sheet`.
std::string Picture(const std::string& sheet, const std::string& content) {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><style>)svg" + sheet + "</style>" +
         content + "</svg>";
}

DrawnPixels::Cost CostOf(const std::string& svg) {
  const ContentBudgetVerdict verdict = CheckContentBudget(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
  EXPECT_EQ(verdict.outcome, ContentBudgetVerdict::Outcome::kFits) << verdict.reason;
  return verdict.pixels ? verdict.pixels->At(10000) : DrawnPixels::Cost{};
}

const std::string kUserPattern = R"svg(<pattern id="u" width="10" height="10" patternUnits="userSpaceOnUse"/>)svg";
const std::string kBoxPattern = R"svg(<pattern id="b" width="0.5" height="0.5"/>)svg";
const std::string kFilter = R"svg(<filter id="f"><feOffset result="a"/><feGaussianBlur/></filter>)svg";
const std::string kRects = R"svg(<rect width="20" height="10"/><rect width="20" height="10" transform="scale(2)"/>)svg";

// A user-space pattern "s" of 10 x 10 with the pattern transform `transform`.
std::string Stretched(const std::string& transform) {
  return R"svg(<pattern id="s" width="10" height="10" patternUnits="userSpaceOnUse" patternTransform=")svg" +
         transform + R"svg("/>)svg";
}

struct StyledCase {
  const char* name;
  std::string svg;
  double perPixel;
  double peakPerPixel;
};

SVGIMAGE_PRINT_CASE_BY_NAME(StyledCase)

const StyledCase kStyledCases[] = {
    {"a user-space pattern", Picture("rect{fill:url(#u)}", kUserPattern + kRects), 0.1, 0.04},
    {"a bounding-box pattern", Picture("rect{fill:url(#b)}", kBoxPattern + kRects), 0.05, 0.02},
    {"a filter", Picture("rect{filter:url(#f)}", kFilter + kRects), 6, 4},
    {"all of them",
     Picture("rect{fill:url(#u);stroke:url(#b);filter:url(#f)}", kUserPattern + kBoxPattern + kFilter + kRects), 6.15,
     4},
    {"an import: every one", Picture("@import url(x.css);", kUserPattern + kBoxPattern + kFilter + kRects), 6.15, 4},
    {"a user-space pattern on a group",
     Picture("g{fill:url(#u)}", kUserPattern + "<g><rect width=\"1\" height=\"1\"/></g>"), 0.04, 0.01},
    {"a bounding-box pattern on a group",
     Picture("g{fill:url(#b)}", kBoxPattern + "<g><rect width=\"1\" height=\"1\"/></g>"), kEndless, kEndless},
    {"a zero-wide bounding-box pattern on a group",
     Picture("g{fill:url(#z)}", "<pattern id=\"z\" width=\"0\" height=\"0.5\"/><g/>"), kEndless, kEndless},
    {"a stretched pattern", Picture("rect{fill:url(#s)}", Stretched("scale(3)") + kRects), 0.9, 0.36},
    {"an endless stretch", Picture("rect{fill:url(#s)}", Stretched("scale(1e308) scale(1e308)") + kRects), kEndless,
     kEndless},
    {"a pattern used again",
     Picture("rect{fill:url(#u)}", kUserPattern + "<g id=\"r\">" + kRects +
                                       "</g><use href=\"#r\"/><use href=\"#r\" transform=\"scale(2)\"/>"),
     0.82, 0.04},
    {"no element it applies to", Picture("rect{fill:url(#u)}", kUserPattern), 0, 0},
};

class StyledPixelsTest : public ::testing::TestWithParam<StyledCase> {};

TEST_P(StyledPixelsTest, CountsEachTargetAtEachElement) {
  const StyledCase& c = GetParam();
  const DrawnPixels::Cost cost = CostOf(c.svg);
  EXPECT_DOUBLE_EQ(cost.perPixel, c.perPixel);
  EXPECT_DOUBLE_EQ(cost.peakPerPixel, c.peakPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Cases, StyledPixelsTest, ::testing::ValuesIn(kStyledCases), CaseName());

// 200000 patterns that a style sheet may give any of 200000 rectangles: the
// pairs are counted without being visited one by one (which took minutes).
TEST(StyledPixels, ManyPatternsForManyElementsAreCountedInOnePass) {
  std::string content;
  for (int i = 0; i < 200000; ++i) content += "<pattern id=\"p" + std::to_string(i) + "\" width=\"4\" height=\"4\"/>";
  for (int i = 0; i < 200000; ++i) content += R"svg(<rect width="1" height="1"/>)svg";
  // Each pair: a tile of 4 x 4, for the fill and the stroke.
  EXPECT_DOUBLE_EQ(CostOf(Picture("@import url(x.css);", content)).perPixel, 200000.0 * 200000 * 32 / 10000);
}

}  // namespace
}  // namespace svgimage
