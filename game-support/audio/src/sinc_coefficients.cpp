/*
 * Fills the coefficient table that the sinc resampler's loops read, one row per phase. Each value
 * is a sinc scaled by the cutoff and shaped by a Lanczos or Kaiser window; Kaiser rows also get
 * the differences to the next phase.
 */
#include <cmath>

#include "sinc_state.h"

namespace {

constexpr int kBesselTerms = 18;

// Near 0 the quotient would end in 0 / 0, so its limit 1 is used.
double sinc(double x) { return std::fabs(x) < 0.00001 ? 1.0 : std::sin(x) / x; }

// The modified Bessel function of the first kind, order 0, as the sum of
// (x²/4)^m / (m!)² for m = 0..17.
double bessel_i0(double x) {
    const double quarter_square = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int m = 1; m < kBesselTerms; ++m) {
        // Builds each term from the one before, which avoids large powers and factorials.
        term *= quarter_square / (static_cast<double>(m) * m);
        sum += term;
    }
    return sum;
}

// The windowed-sinc coefficient of tap k at phase (0..phases, the last one
// only for the Kaiser differences).
double coefficient(const sinc_state& state, double cutoff, uint32_t phase, uint32_t tap) {
    const double phases = static_cast<double>(1u << state.phase_bits);
    const double taps = state.taps;
    const double sidelobes = taps / 2.0;
    // Maps the tap and phase to -1 up to 1 across the window. With 16 taps, tap 8 at phase 0 gives
    // 0, the peak.
    const double x = 2.0 * (tap * phases + phase) / (taps * phases) - 1.0;
    const double sinc_part = cutoff * sinc(M_PI * cutoff * sidelobes * x);
    if (state.window == SincWindow::kLanczos) return sinc_part * sinc(M_PI * x);
    // Held at 0 or above below, so that rounding at the window's edge cannot make the square root
    // not a number.
    const double inside = 1.0 - x * x;
    const double beta = state.kaiser_beta;
    return sinc_part * bessel_i0(beta * std::sqrt(inside > 0.0 ? inside : 0.0)) / bessel_i0(beta);
}

}  // namespace

void sinc_fill_coefficients(sinc_state* state, double cutoff) {
    const uint32_t phases = 1u << state->phase_bits;
    const uint32_t taps = state->taps;
    const bool kaiser = state->window == SincWindow::kKaiser;
    const uint32_t stride = kaiser ? 2 * taps : taps;
    for (uint32_t phase = 0; phase < phases; ++phase) {
        float* row = state->coefficients + static_cast<size_t>(phase) * stride;
        for (uint32_t tap = 0; tap < taps; ++tap) {
            const double value = coefficient(*state, cutoff, phase, tap);
            row[tap] = static_cast<float>(value);
            // For the last row, phase + 1 equals phases, which is the same point as phase 0 of the
            // next tap, so interpolation runs on smoothly.
            if (kaiser) row[taps + tap] = static_cast<float>(coefficient(*state, cutoff, phase + 1, tap) - value);
        }
    }
}
