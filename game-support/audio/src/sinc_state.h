// The state of a windowed-sinc resampler and the building of its
// coefficient table.
#pragma once

#include <cstdint>

#include "audio/resampler.h"

enum class SincWindow { kNone, kLanczos, kKaiser };

struct sinc_state {
    float* block;         // coefficients, then the two rings (memalign_alloc, 128-byte boundary)
    float* coefficients;  // phases rows of taps values (Kaiser: then taps differences)
    float* ring_left;     // 2 * taps: every frame is written at p and p + taps
    float* ring_right;
    uint32_t phase_bits;
    uint32_t subphase_bits;
    uint32_t subphase_mask;
    uint32_t taps;
    uint32_t position;
    uint32_t time;
    float subphase_scale;  // 2^-subphase_bits
    float kaiser_beta;
    SincWindow window;
    void (*process)(void* handle, struct resampler_data* data);
};

// Fills the coefficient rows for the window with the given cutoff.
void sinc_fill_coefficients(sinc_state* state, double cutoff);
