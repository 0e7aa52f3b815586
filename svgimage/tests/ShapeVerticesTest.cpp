// The vertices of shapes, where markers go and what <use> elements draw
// again, counted from the geometry as librsvg reads it.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "SvgShapeVertices.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

// Checks the vertex count that ShapeVertices gives for an element name and its geometry text, one
// table row per test. No add-on or host is loaded; the function is called directly.
struct VertexCase {
  const char* name;
  const char* element;
  const char* geometry;
  // Closing a shape counts as one more vertex: three polygon points give 4, and "M0 0 H5 V5 h-5 z"
  // gives 5, one for each command. A curve or an arc counts once, however many numbers it takes.
  uint64_t vertices;
};

SVGIMAGE_PRINT_CASE_BY_NAME(VertexCase)

const VertexCase kVertexCases[] = {
    {"line", "line", "", 2},
    {"polyline", "polyline", "1,2 3,4 5,6", 3},
    {"polygon closes", "polygon", "0,0 1,0 1,1", 4},
    {"decimals and exponents are one number", "polyline", "412.37,86.05 -1.5e2,+.5 3E1,4", 3},
    {"a second point starts a number", "polyline", "1.5.5 2,3", 2},
    {"path lines and closing", "path", "M0 0 L1 1 2 2 Z", 4},
    {"path curves take their numbers", "path", "M0,0 C1,1 2,2 3,3 S4,4 5,5 Q6 6 7 7", 4},
    {"path one-number segments", "path", "M0 0 H5 V5 h-5 z", 5},
    {"arc flags written unparted", "path", "M0 0 a1 1 0 00.5.5 A2 2 0 1 1 3 3", 3},
    {"numbers before any command", "path", "5 5 M0 0", 1},
    {"no markers on a rect", "rect", "", 0},
};

class ShapeVerticesTest : public ::testing::TestWithParam<VertexCase> {};

TEST_P(ShapeVerticesTest, CountsWhereMarkersGo) {
  const VertexCase& c = GetParam();
  EXPECT_EQ(ShapeVertices(c.element, c.geometry), c.vertices);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeVerticesTest, ::testing::ValuesIn(kVertexCases), CaseName());

}  // namespace
}  // namespace svgimage
