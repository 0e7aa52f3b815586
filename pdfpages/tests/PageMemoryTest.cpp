// Memory of page pictures handed on from pictures nobody holds any more.

#include <gtest/gtest.h>

#include "JpegEncoder.h"
#include "PageMemory.h"

namespace pdfpages::testing {
namespace {

TEST(PageMemoryTest, APictureLetGoOfLendsItsMemoryToTheNextOneAndOnlyThen) {
  CPageMemory memory;
  auto first = memory.Take();
  first->assign(300000, 7);
  const uint8_t* const firstBytes = first->data();
  auto second = memory.Take();
  EXPECT_EQ(second->capacity(), 0u) << "memory still held is not handed on";

  auto held = first;
  first.reset();
  EXPECT_EQ(memory.Take()->capacity(), 0u) << "a page handle still holds the first picture";
  held.reset();
  const auto third = memory.Take();
  EXPECT_TRUE(third->empty()) << "nothing of the earlier picture is left";
  EXPECT_EQ(third->data(), firstBytes);
  EXPECT_GE(third->capacity(), 300000u);
}

// The encoder replaces what the memory it is given held, whatever its room.
TEST(PageMemoryTest, EncodingIntoHandedOnMemoryGivesTheSameBytes) {
  std::vector<uint8_t> grey(64 * 48 * 3, 0x80);
  const RgbRows rows{grey.data(), 64, 48, 64 * 3};
  CEncoderMemory scratch;
  std::vector<uint8_t> fresh;
  ASSERT_TRUE(EncodeJpeg(rows, scratch, fresh));
  std::vector<uint8_t> used(2000000, 0x55);
  used.resize(1000);
  ASSERT_TRUE(EncodeJpeg(rows, scratch, used));
  EXPECT_EQ(used, fresh);
}

}  // namespace
}  // namespace pdfpages::testing
