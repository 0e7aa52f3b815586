#include "audio/conversion/float_to_s16.h"

#include "cpu_features.h"
#include "libretro.h"

bool float_to_s16_neon_enabled = false;

namespace {

// Branch-free, so that compilers can turn loops of it into vector
// instructions.
int16_t convert_one(float x) {
    float scaled = x * 32768.0f;
    scaled = scaled != scaled ? 0.0f : scaled;
    scaled = scaled > 32767.0f ? 32767.0f : scaled;
    scaled = scaled < -32768.0f ? -32768.0f : scaled;
    return static_cast<int16_t>(scaled);
}

void convert_group_of_8(int16_t* out, const float* in) {
    for (int i = 0; i < 8; ++i) {
        out[i] = convert_one(in[i]);
    }
}

}  // namespace

void convert_float_to_s16(int16_t* out, const float* in, size_t samples) {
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

void convert_float_to_s16_init_simd(void) {
    if (cpu_features_get() & RETRO_SIMD_NEON) {
        float_to_s16_neon_enabled = true;
    }
}
