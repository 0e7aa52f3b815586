/*
 * Checks exp_2 and log_2 on numbers with 15 fraction bits, where 32768 stands for 1.0.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tracker/fixed_point.h"

TEST(FixedPoint, ExpTwoIsAPowerOfTwoInFifteenBitFixedPoint) {
    EXPECT_EQ(exp_2(0), 32768);
    EXPECT_EQ(exp_2(32768), 65536);
    EXPECT_EQ(exp_2(-32768), 16384);
    EXPECT_EQ(exp_2(16384), 46341);
    // The odd step lands on varied fractions, and the bound keeps results below 2^30.
    for (int32_t x = -15 * 32768; x < 15 * 32768; x += 4093) {
        const double expected = 32768.0 * std::pow(2.0, x / 32768.0);
        // Near -15 the result is about 1, so rounding needs the extra 1.
        EXPECT_NEAR(exp_2(x), expected, expected * 0.0001 + 1) << x;
    }
}

TEST(FixedPoint, LogTwoInvertsExpTwo) {
    EXPECT_EQ(log_2(8363), -64560);
    EXPECT_EQ(log_2(32768), 0);
    // Above 1.0 exp_2 keeps all 15 fraction bits, so the round trip is close.
    for (int32_t x = 0; x < 15 * 32768; x += 7919) {
        EXPECT_NEAR(log_2(exp_2(x)), x, 3) << x;
    }
}
