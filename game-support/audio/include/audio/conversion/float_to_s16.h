/* Conversion of float samples (-1..1) to signed 16-bit. */
#pragma once

#include <cstddef>
#include <cstdint>

/* Set by convert_float_to_s16_init_simd when the processor has a vector
 * unit; the conversion then works in groups of 8, to the same values. */
extern bool float_to_s16_neon_enabled;

/* out[i] = in[i] * 32768 truncated toward zero, limited to -32768..32767
 * (NaN gives 0). out and in hold samples values each. */
void convert_float_to_s16(int16_t* out, const float* in, size_t samples);

/* Asks the processor-feature query for the vector unit. */
void convert_float_to_s16_init_simd(void);
