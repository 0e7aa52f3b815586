#include "audio/conversion/float_to_s16.h"

#include <algorithm>

#include "cpu_features.h"
#include "libretro.h"
#include "vector_variants.h"

bool float_to_s16_neon_enabled = false;

namespace {

// Branch-free and in the forms of the processors' min and max
// instructions, so that compilers turn loops of it into vector code. Not a
// number becomes 0.
int16_t convert_one(float x) {
    const float scaled = x * 32768.0f;
    const float limited = std::min(std::max(scaled, -32768.0f), 32767.0f);
    return static_cast<int16_t>(scaled == scaled ? limited : 0.0f);
}

void convert_group_of_8(int16_t* out, const float* in) {
    for (int i = 0; i < 8; ++i) {
        out[i] = convert_one(in[i]);
    }
}

// Cloned here and called through a plain function: clang 14 gives a cloned
// function's loader entry a name of its own, so callers in other files
// could not link to a cloned function.
VECTOR_VARIANTS void convert_all(int16_t* out, const float* in, size_t samples) {
    size_t i = 0;
    if (float_to_s16_neon_enabled) {
        for (; i + 8 <= samples; i += 8) {
            convert_group_of_8(out + i, in + i);
        }
    }
    for (; i < samples; ++i) {
        out[i] = convert_one(in[i]);
    }
}

}  // namespace

void convert_float_to_s16(int16_t* out, const float* in, size_t samples) { convert_all(out, in, samples); }

void convert_float_to_s16_init_simd(void) {
    if (cpu_features_get() & RETRO_SIMD_NEON) {
        float_to_s16_neon_enabled = true;
    }
}
