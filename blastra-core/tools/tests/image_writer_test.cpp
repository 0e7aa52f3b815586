#include "image_writer.h"

#include <gtest/gtest.h>

#include "engine_layout.h"

namespace blastra::image {
namespace {

struct Placement {
  uint32_t offset;
  std::vector<uint8_t> bytes;
  Overlap overlap;
};

struct LayoutCase {
  const char* name;
  std::vector<Placement> placements;
  const char* error;  // null: the layout is accepted
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutCheckerTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCheckerTest, AcceptsOrRefusesTheLayout) {
  const LayoutCase& c = GetParam();
  ImageWriter image;
  int index = 0;
  for (const Placement& placement : c.placements) {
    image.place("piece " + std::to_string(index++), placement.offset, placement.bytes.data(), placement.bytes.size(),
                placement.overlap);
  }
  if (c.error == nullptr) {
    EXPECT_TRUE(image.errors().empty()) << image.errors().front();
  } else {
    ASSERT_EQ(image.errors().size(), 1u);
    EXPECT_EQ(image.errors().front(), c.error);
  }
}

constexpr Overlap kAlone = Overlap::forbidden;
constexpr Overlap kShared = Overlap::mustMatch;

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCheckerTest,
    ::testing::Values(
        LayoutCase{"SideBySide", {{100, {1, 2}, kAlone}, {102, {3}, kAlone}}, nullptr},
        LayoutCase{"Overlapping", {{100, {1, 2}, kAlone}, {101, {2, 3}, kAlone}}, "piece 1 overlaps piece 0 at 0x65"},
        LayoutCase{"SharedBytesThatMatch", {{100, {1, 2}, kAlone}, {101, {2, 3}, kShared}}, nullptr},
        LayoutCase{"SharedBytesThatDiffer",
                   {{100, {1, 2}, kAlone}, {101, {9, 3}, kShared}},
                   "piece 1 overlaps piece 0 at 0x65"},
        LayoutCase{"PastTheEnd",
                   {{layout::kEngineMemorySize - 1, {1, 2}, kAlone}},
                   "piece 0: does not fit in the engine memory"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(LayoutCheckerTest, ReservedBytesStayBlank) {
  ImageWriter image;
  image.reserve("blank glyph", 500, 8);
  const uint8_t zero = 0;
  const uint8_t ink = 7;
  image.place("blank pixel", 503, &zero, 1, Overlap::mustMatch);
  EXPECT_TRUE(image.errors().empty());
  image.place("ink", 504, &ink, 1);
  ASSERT_EQ(image.errors().size(), 1u);
  EXPECT_EQ(image.errors().front(), "ink overlaps blank glyph at 0x1F8");
}

TEST(LayoutCheckerTest, RectanglesLieInRowsOfTheHeap) {
  ImageWriter image;
  const uint8_t pixels[4] = {1, 2, 3, 4};
  image.place_rect("tile", 0, 2, 2, pixels, 2);
  image.place_rect("beside", 2, 2, 2, pixels, 2);
  EXPECT_TRUE(image.errors().empty());
  image.place_rect("below", 321, 1, 1, pixels, 1);
  ASSERT_EQ(image.errors().size(), 1u);
  EXPECT_EQ(image.errors().front().substr(0, 18), "below overlaps til");
}

}  // namespace
}  // namespace blastra::image
