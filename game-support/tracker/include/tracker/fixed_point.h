// Fixed-point exponential and logarithm (15 fraction bits, 1.0 = 32768)
// shared by the loaders and the channel.
#pragma once

#include <cstdint>

// About 32768 * 2^(x / 32768), for x / 32768 from -16 to just under 16.
int32_t exp_2(int32_t x);

// About 32768 * log2(x / 32768), the inverse of exp_2; x > 0.
int32_t log_2(int32_t x);
