// The null resampler (never made) and the nearest-frame resampler.
#include <cstdlib>

#include "audio/resampler.h"

void* resampler_null_init(const struct resampler_config*, double, enum resampler_quality, uint64_t) {
    return nullptr;
}

void resampler_null_process(void*, struct resampler_data*) {}

void resampler_null_free(void*) {}

void* resampler_nearest_init(const struct resampler_config*, double, enum resampler_quality, uint64_t) {
    return std::calloc(1, sizeof(float));
}

namespace {

// Above this ratio a copy would no longer lower the fraction.
constexpr double kMaxNearestRatio = 65536.0;

}  // namespace

// Repeats or skips input frames: each frame is copied while the stored
// fraction is above 1, which falls by 1 / ratio per copy and rises by 1 per
// input frame. No output for a ratio outside 0 to 65536.
void resampler_nearest_process(void* handle, struct resampler_data* data) {
    auto* fraction = static_cast<float*>(handle);
    data->output_frames = 0;
    if (!(data->ratio > 0.0 && data->ratio <= kMaxNearestRatio)) return;
    const float step = static_cast<float>(1.0 / data->ratio);
    const float* in = data->data_in;
    float* out = data->data_out;
    for (size_t frame = 0; frame < data->input_frames; ++frame, in += 2) {
        while (*fraction > 1.0f) {
            out[0] = in[0];
            out[1] = in[1];
            out += 2;
            ++data->output_frames;
            *fraction -= step;
        }
        *fraction += 1.0f;
    }
}

void resampler_nearest_free(void* handle) { std::free(handle); }

const retro_resampler_t nearest_resampler = {
    resampler_nearest_init, resampler_nearest_process, resampler_nearest_free, RESAMPLER_API_VERSION,
    "nearest",              "nearest",
};

const retro_resampler_t null_resampler = {
    resampler_null_init, resampler_null_process, resampler_null_free, RESAMPLER_API_VERSION, "null", "null",
};
