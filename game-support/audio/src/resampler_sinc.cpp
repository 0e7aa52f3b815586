// The windowed-sinc resampler: construction by quality and the processing
// loops.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "libretro.h"
#include "memory_align.h"
#include "sinc_state.h"

namespace {

constexpr size_t kBlockBoundary = 128;
// Taps beyond this (from a tiny bandwidth) would make tables of gigabytes.
constexpr double kMaxTaps = 8192;

// What a quality level fixes before the bandwidth is applied. There are 2^phase_bits coefficient
// rows, and the subphase bits hold the position between two rows.
struct QualitySettings {
    uint32_t phase_bits;
    uint32_t subphase_bits;
    uint32_t taps;
    double cutoff;
    SincWindow window;
    float kaiser_beta;
};

QualitySettings settings_for(enum resampler_quality quality) {
    switch (quality) {
        case RESAMPLER_QUALITY_DONTCARE:
        case RESAMPLER_QUALITY_NORMAL:
            return {8, 16, 16, 0.825, SincWindow::kKaiser, 5.5f};
        case RESAMPLER_QUALITY_LOWEST:
            return {12, 10, 4, 0.98, SincWindow::kLanczos, 0.0f};
        case RESAMPLER_QUALITY_LOWER:
            return {12, 10, 8, 0.98, SincWindow::kLanczos, 0.0f};
        case RESAMPLER_QUALITY_HIGHER:
            return {10, 14, 64, 0.9, SincWindow::kKaiser, 10.5f};
        case RESAMPLER_QUALITY_HIGHEST:
            return {10, 14, 256, 0.962, SincWindow::kKaiser, 14.5f};
    }
    // A value outside the enum gets zero taps and no window. Processing then still produces the
    // right number of frames, all silent.
    return {8, 16, 0, 0.0, SincWindow::kNone, 0.0f};
}

// The sum over the taps of ring values times the coefficients (Kaiser:
// interpolated between the phase's row and the next by fraction) in Lanes
// partial sums added at the end.
template <int Lanes, bool Kaiser>
float convolve(const float* ring, const float* row, uint32_t taps, float fraction) {
    // Lanes must divide taps, or the loop would read past the row. resampler_sinc_new rounds taps
    // up to a multiple of 8, which suits both 1 and 4 lanes.
    float lanes[Lanes] = {};
    for (uint32_t tap = 0; tap < taps; tap += Lanes) {
        for (int lane = 0; lane < Lanes; ++lane) {
            // The second half of a Kaiser row holds the differences to the next phase, so a
            // fraction of 0.25 gives c + 0.25 * (next - c).
            const float weight = Kaiser ? row[tap + lane] + fraction * row[taps + tap + lane] : row[tap + lane];
            lanes[lane] += ring[tap + lane] * weight;
        }
    }
    float sum = 0.0f;
    for (int lane = 0; lane < Lanes; ++lane) sum += lanes[lane];
    return sum;
}

// The time step per output frame in units of 2^-(phase + subphase bits)
// input frames; false when the ratio gives none that fits.
bool time_step(const sinc_state& state, double ratio, uint32_t* step) {
    // One input frame in time units: 2^24 for normal quality (8 + 16 bits). A ratio of 2 then
    // gives a step of 2^23, two output frames per input frame.
    const double period = static_cast<double>(1u << (state.phase_bits + state.subphase_bits));
    // Written as a negation so that a ratio that is not a number is refused too.
    if (!(ratio > 0.0)) return false;
    const double value = period / ratio;
    // time stays below period + step, which must fit 32 bits.
    if (!(value >= 1.0) || value >= 4294967296.0 - period) return false;
    *step = static_cast<uint32_t>(value);
    return true;
}

// Time rises by step per output frame and falls by period per input frame. It is kept in the
// state, so a stream can be cut into calls anywhere. A new state starts at time 0 and so emits
// silent frames from the zeroed rings before it reads input: two of them at a ratio of 2.
template <int Lanes, bool Kaiser>
void process(void* handle, struct resampler_data* data) {
    auto* state = static_cast<sinc_state*>(handle);
    data->output_frames = 0;
    uint32_t step = 0;
    if (!time_step(*state, data->ratio, &step)) return;
    const uint32_t period = 1u << (state->phase_bits + state->subphase_bits);
    const uint32_t taps = state->taps;
    // Must match the row layout written by sinc_fill_coefficients, where Kaiser rows are twice as
    // long.
    const size_t stride = Kaiser ? 2 * static_cast<size_t>(taps) : taps;
    const float* in = data->data_in;
    float* out = data->data_out;
    size_t frames = data->input_frames;
    while (frames > 0) {
        // When the input runs out here with time still at or above period, the output loop is
        // skipped and the next call goes on taking frames.
        while (frames > 0 && state->time >= period) {
            if (taps > 0) {
                // The position moves backwards, so the newest frame comes first. With 16 taps,
                // position 0 wraps to 15 and the frame goes to 15 and 31; the convolution then
                // reads 15 to 30 in one run without wrapping.
                state->position = state->position == 0 ? taps - 1 : state->position - 1;
                state->ring_left[state->position] = state->ring_left[state->position + taps] = in[0];
                state->ring_right[state->position] = state->ring_right[state->position + taps] = in[1];
            }
            in += 2;
            --frames;
            state->time -= period;
        }
        // Time below period keeps phase below the number of rows, so the table lookup stays in
        // bounds.
        while (state->time < period) {
            float left = 0.0f;
            float right = 0.0f;
            if (taps > 0) {
                // The high bits of time pick the row and the low bits the fraction. At normal
                // quality, time 8421376 is 128 * 65536 + 32768, so row 128 and fraction 0.5.
                const uint32_t phase = state->time >> state->subphase_bits;
                const float* row = state->coefficients + phase * stride;
                const float fraction = static_cast<float>(state->time & state->subphase_mask) * state->subphase_scale;
                left = convolve<Lanes, Kaiser>(state->ring_left + state->position, row, taps, fraction);
                right = convolve<Lanes, Kaiser>(state->ring_right + state->position, row, taps, fraction);
            }
            out[0] = left;
            out[1] = right;
            out += 2;
            ++data->output_frames;
            state->time += step;
        }
    }
}

// The driver's entry: the variant chosen for this resampler.
void process_chosen(void* handle, struct resampler_data* data) {
    // The driver table is constant and shared, so the choice made for each resampler is reached
    // through its state.
    static_cast<sinc_state*>(handle)->process(handle, data);
}

// The window decides between the Kaiser and plain loops and must agree with the table's layout.
// The AVX test changes the result only when NEON is reported without SSE, as vector is already
// false otherwise.
void choose_variant(sinc_state* state, enum resampler_quality quality, uint64_t features) {
    const bool kaiser = state->window == SincWindow::kKaiser;
    bool vector = (features & RETRO_SIMD_NEON) != 0 && (features & RETRO_SIMD_SSE) == 0;
    if ((quality == RESAMPLER_QUALITY_HIGHER || quality == RESAMPLER_QUALITY_HIGHEST) &&
        (features & RETRO_SIMD_AVX) != 0)
        vector = false;
    if (vector) {
        state->process = kaiser ? resampler_sinc_process_neon_kaiser : resampler_sinc_process_neon;
    } else {
        state->process = kaiser ? resampler_sinc_process_c_kaiser : resampler_sinc_process_c;
    }
}

}  // namespace

// The c variants add in one running sum and the neon ones in four, so their results can differ in
// the last bits. The Kaiser ones read differences behind each row and must not run on a Lanczos
// table.
void resampler_sinc_process_c(void* handle, struct resampler_data* data) { process<1, false>(handle, data); }
void resampler_sinc_process_c_kaiser(void* handle, struct resampler_data* data) { process<1, true>(handle, data); }
void resampler_sinc_process_neon(void* handle, struct resampler_data* data) { process<4, false>(handle, data); }
void resampler_sinc_process_neon_kaiser(void* handle, struct resampler_data* data) { process<4, true>(handle, data); }

void* resampler_sinc_new(const struct resampler_config*, double bandwidth_mod, enum resampler_quality quality,
                         uint64_t features) {
    // Also refuses a bandwidth that is not a number.
    if (!(bandwidth_mod > 0.0)) return nullptr;
    const QualitySettings settings = settings_for(quality);
    double taps = settings.taps;
    double cutoff = settings.cutoff;
    // A lower cutoff widens the sinc, so the taps grow by the same factor to cover as many of its
    // lobes. Normal quality at 0.5 gets 32 taps and cutoff 0.4125. Values of 1 or more change
    // nothing.
    if (bandwidth_mod < 1.0) {
        taps = std::ceil(taps / bandwidth_mod);
        cutoff *= bandwidth_mod;
    }
    // Must come before the conversion to uint32_t, which a huge or infinite count would not fit.
    if (taps > kMaxTaps) return nullptr;
    auto* state = static_cast<sinc_state*>(std::calloc(1, sizeof(sinc_state)));
    if (state == nullptr) return nullptr;
    // Rounds up to a multiple of 8 for the lanes of convolve: 16 taps at bandwidth 0.9 become 18,
    // then 24.
    state->taps = (static_cast<uint32_t>(taps) + 7) & ~7u;
    state->phase_bits = settings.phase_bits;
    state->subphase_bits = settings.subphase_bits;
    state->subphase_mask = (1u << settings.subphase_bits) - 1;
    state->subphase_scale = 1.0f / static_cast<float>(1u << settings.subphase_bits);
    state->kaiser_beta = settings.kaiser_beta;
    state->window = settings.window;
    const size_t phases = size_t{1} << settings.phase_bits;
    // Normal quality needs 256 * 16 * 2 = 8192 coefficients, and the two rings of 2 * taps add 64
    // floats.
    const size_t coefficient_count = phases * state->taps * (state->window == SincWindow::kKaiser ? 2 : 1);
    const size_t total = coefficient_count + 4 * static_cast<size_t>(state->taps);
    state->block = static_cast<float*>(memalign_alloc(kBlockBoundary, total > 0 ? total * sizeof(float) : 1));
    if (state->block == nullptr) {
        std::free(state);
        return nullptr;
    }
    // Zeroed rings stand for silence before the first input frame.
    std::memset(state->block, 0, total * sizeof(float));
    state->coefficients = state->block;
    state->ring_left = state->block + coefficient_count;
    state->ring_right = state->ring_left + 2 * state->taps;
    // Reads taps, phase_bits, window, kaiser_beta and the coefficients pointer, so it has to
    // follow their setup.
    if (state->window != SincWindow::kNone) sinc_fill_coefficients(state, cutoff);
    choose_variant(state, quality, features);
    return state;
}

// The table and both rings lie inside block, so they are freed with it.
void resampler_sinc_free(void* handle) {
    auto* state = static_cast<sinc_state*>(handle);
    if (state == nullptr) return;
    memalign_free(state->block);
    std::free(state);
}

const retro_resampler_t sinc_resampler = {
    resampler_sinc_new, process_chosen, resampler_sinc_free, RESAMPLER_API_VERSION, "sinc", "sinc",
};
