/*
 * Turns signed 16-bit samples into floats with one multiplication by gain / 32768, so at gain 1
 * -32768 becomes -1 and 16384 becomes 0.5. The init function only sets a flag that selects groups
 * of eight.
 */
#include "audio/conversion/s16_to_float.h"

#include "cpu_features.h"
#include "libretro.h"

bool s16_to_float_neon_enabled = false;

namespace {

void convert_group_of_8(float* out, const int16_t* in, float factor) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<float>(in[i]) * factor;
}

}  // namespace

void convert_s16_to_float(float* out, const int16_t* in, size_t samples, float gain) {
    const float factor = gain * (1.0f / 32768.0f);
    size_t i = 0;
    if (s16_to_float_neon_enabled) {
        for (; i + 8 <= samples; i += 8) convert_group_of_8(out + i, in + i, factor);
    }
    // Takes the rest of fewer than eight, or everything when the flag is off.
    for (; i < samples; ++i) out[i] = static_cast<float>(in[i]) * factor;
}

void convert_s16_to_float_init_simd(void) {
    if (cpu_features_get() & RETRO_SIMD_NEON) s16_to_float_neon_enabled = true;
}
