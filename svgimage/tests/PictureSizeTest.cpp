// The size a picture reports: its own, 512 when it has none, capped at 4096,
// shrunk but never enlarged to the host's box.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PictureSize.h"
#include "CaseName.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

// A wish counts only when both wanted sides are above 0. The sides are floats so that fractions,
// infinities and NaN can be passed in.
struct SizeCase {
  const char* name;
  float width, height;
  uint32_t wantedWidth, wantedHeight;
  uint32_t reportedWidth, reportedHeight;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

SVGIMAGE_PRINT_CASE_BY_NAME(SizeCase)

const SizeCase kSizeCases[] = {
    {"own size without a wish", 100, 50, 0, 0, 100, 50},
    {"shrunk to fit a square", 100, 50, 40, 40, 40, 20},
    {"never enlarged", 100, 50, 400, 400, 100, 50},
    {"one wanted side 0 is no wish", 100, 50, 40, 0, 100, 50},
    {"zero width means no size", 0, 50, 0, 0, 512, 512},
    {"negative height means no size", 100, -3, 0, 0, 512, 512},
    {"no size, then shrunk", 0, 0, 100, 200, 100, 100},
    {"capped at 4096", 10000, 6000, 0, 0, 4096, 2458},
    {"cap, then shrink", 10000, 6000, 1024, 1024, 1024, 614},
    {"tiny rounds up to 1", 0.3f, 0.3f, 0, 0, 1, 1},
    {"own size rounds up as librsvg", 3.5f, 2.25f, 0, 0, 4, 3},
    {"own size a whole number stays", 10.0f, 96.0f, 0, 0, 10, 96},
    {"shrunk size rounds to nearest", 100, 50.9f, 50, 50, 50, 25},
    {"thin picture keeps one pixel", 8000, 1, 0, 0, 4096, 1},
    {"infinite width is no size", kInfinity, 100, 0, 0, 512, 512},
    {"infinite height, shrunk", 50, kInfinity, 64, 32, 32, 32},
    {"not a number is no size", std::nanf(""), 10, 0, 0, 512, 512},
    {"largest float is capped", std::numeric_limits<float>::max(), 1, 0, 0, 4096, 1},
};

class ReportedSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Rounding depends on the path. An own size rounds up, 2.25 to 3, but a scaled one goes to the
// nearest: 10000 x 6000 capped at 4096 gives 2457.6, so 2458, and within 1024 gives 614.4, so 614.
// Scaling starts from the unrounded size: 50.9 halved is 25.45, so 25, where 51 halved would be
// 25.5. A side that scales to almost nothing is still reported as 1, and a picture without a size
// is shrunk as a 512 square.
TEST_P(ReportedSizeTest, FollowsTheSizeRules) {
  const SizeCase& c = GetParam();
  const PictureSize size = ReportedSize(c.width, c.height, c.wantedWidth, c.wantedHeight);
  EXPECT_EQ(size.width, c.reportedWidth);
  EXPECT_EQ(size.height, c.reportedHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportedSizeTest, ::testing::ValuesIn(kSizeCases), CaseName());

}  // namespace
}  // namespace svgimage
