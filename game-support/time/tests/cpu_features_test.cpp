/*
 * Queries the machine the tests run on, so the checks assert bounds, relations and baseline
 * features instead of exact values.
 */
#include "cpu_features.h"

#include <gtest/gtest.h>

#include <libretro.h>

#include <cstring>
#include <ctime>

namespace {

TEST(CpuFeatures, CoreAmountIsNeverZero) { EXPECT_GE(cpu_features_get_core_amount(), 1u); }

TEST(CpuFeatures, TimeIsWallClockMicroseconds) {
  // Whole seconds are rounded down, so this can lie almost a second early; the two-second limit
  // still leaves the call a second to finish.
  const int64_t before = static_cast<int64_t>(std::time(nullptr)) * 1000000;
  const int64_t now = cpu_features_get_time_usec();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + 2000000);
}

TEST(CpuFeatures, PerfCounterRuns) {
  const uint64_t first = cpu_features_get_perf_counter();
  // volatile keeps the loop from being optimized away, so time passes between the two counter
  // reads.
  volatile unsigned sink = 0;
  for (unsigned i = 0; i < 100000; ++i) sink = sink + i;
  EXPECT_GT(cpu_features_get_perf_counter(), first);
}

TEST(CpuFeatures, ReportsTheProcessorsBaseline) {
#if defined(__x86_64__)
  const uint64_t features = cpu_features_get();
  EXPECT_TRUE(features & RETRO_SIMD_SSE);
  EXPECT_TRUE(features & RETRO_SIMD_SSE2);
  EXPECT_FALSE(features & RETRO_SIMD_NEON);
#elif defined(__aarch64__)
  EXPECT_TRUE(cpu_features_get() & RETRO_SIMD_NEON);
#endif
}

TEST(CpuFeatures, ModelNameIsCutToTheBuffer) {
  char name[256];
  std::memset(name, 'x', sizeof(name));
  cpu_features_get_model_name(name, sizeof(name));
  EXPECT_LT(std::strlen(name), sizeof(name));
  char small[5];
  std::memset(small, 'x', sizeof(small));
  cpu_features_get_model_name(small, sizeof(small));
  EXPECT_LE(std::strlen(small), 4u);
  // Both calls must give the same beginning; an empty name passes too, as zero characters compare
  // equal.
  EXPECT_EQ(std::strncmp(small, name, std::strlen(small)), 0);
  cpu_features_get_model_name(nullptr, 10);
}

}  // namespace
