/*
 * Checks alignment, the position of the stored malloc address and the refusal of unusable
 * boundaries or sizes. Each successful block is released through the module's own function.
 */
#include "memory_align.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(MemoryAlign, BlocksSitOnTheBoundaryWithTheRawAddressBelow) {
  for (size_t boundary : {1u, 2u, 8u, 32u, 128u, 4096u}) {
    unsigned char* block = static_cast<unsigned char*>(memalign_alloc(boundary, 100));
    ASSERT_NE(block, nullptr) << boundary;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % boundary, 0u) << boundary;
    uintptr_t raw;
    std::memcpy(&raw, block - 8, sizeof(raw));
    const uintptr_t offset = reinterpret_cast<uintptr_t>(block) - raw;
    // The rounding drops at most boundary - 1 from raw + 8 + boundary, so the distance runs from 9
    // to boundary + 8; for boundary 1 it is exactly 9.
    EXPECT_GE(offset, 9u) << boundary;
    EXPECT_LE(offset, boundary + 8) << boundary;
    std::memset(block, 0xA5, 100);  // the whole size is usable (ASan checks)
    memalign_free(block);
  }
}

TEST(MemoryAlign, DefaultBoundaryIs32) {
  void* block = memalign_alloc_aligned(10);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u);
  memalign_free(block);
  memalign_free(nullptr);
}

TEST(MemoryAlign, SizesThatWouldOverflowAreRefused) {
  EXPECT_EQ(memalign_alloc(128, SIZE_MAX), nullptr);
  // The smallest refused size for this boundary: the limit is SIZE_MAX - 136 and this is one more.
  EXPECT_EQ(memalign_alloc(128, SIZE_MAX - 128 - 7), nullptr);
  EXPECT_EQ(memalign_alloc(size_t{1} << 63, size_t{1} << 63), nullptr);
}

TEST(MemoryAlign, BoundaryMustBeAPowerOfTwo) {
  EXPECT_EQ(memalign_alloc(0, 16), nullptr);
  EXPECT_EQ(memalign_alloc(24, 16), nullptr);
}

}  // namespace
