/*
 * Converts ten edge-case floats twice, first one by one and then in groups of 8 with two left
 * over, and expects identical results.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "audio/conversion/float_to_s16.h"

TEST(FloatToS16, TruncatesAndLimits) {
    const std::vector<float> in = {1.0f, -1.0f, 0.5f, -0.00001f, 2.0f, -3.0f, NAN, 1e30f, -1e30f, 0.99999f};
    // 0.99999 * 32768 is 32767.67, cut to 32767.
    const std::vector<int16_t> expected = {32767, -32768, 16384, 0, 32767, -32768, 0, 32767, -32768, 32767};
    for (const bool groups : {false, true}) {
        float_to_s16_neon_enabled = groups;
        std::vector<int16_t> out(in.size());
        convert_float_to_s16(out.data(), in.data(), in.size());
        EXPECT_EQ(out, expected) << (groups ? "groups of 8" : "one by one");
    }
    float_to_s16_neon_enabled = false;
}
