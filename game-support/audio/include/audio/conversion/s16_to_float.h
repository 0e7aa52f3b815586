/* Conversion of signed 16-bit samples to float. */
#pragma once

#include <cstddef>
#include <cstdint>

/* Set by convert_s16_to_float_init_simd when the processor has a vector
 * unit; the conversion then works in groups of 8, to the same values. */
extern bool s16_to_float_neon_enabled;

/* out[i] = in[i] * gain / 32768 for samples values. */
void convert_s16_to_float(float* out, const int16_t* in, size_t samples, float gain);

/* Asks the processor-feature query for the vector unit. */
void convert_s16_to_float_init_simd(void);
