/*
 * Each call shapes one value from the stored phase and then advances it, so frequency and wave may
 * change between calls while the phase runs on.
 */
#include "oscillator.h"

#include <cmath>

namespace sounds {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// The correction of a unit jump at phase 0 for a phase step of `step`.
double poly_blep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Oscillator::next(Wave wave, double frequency, double pulse_width) {
  // The cap at half a cycle keeps poly_blep's windows at the start and end of a cycle from
  // overlapping.
  const double step = std::fmin(std::fabs(frequency) / rate_, 0.5);
  double value = 0.0;
  switch (wave) {
    case Wave::kSine:
      value = std::sin(kTwoPi * phase_);
      break;
    case Wave::kTriangle:
      value = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
    case Wave::kSaw:
      value = 2.0 * phase_ - 1.0 - poly_blep(phase_, step);
      break;
    case Wave::kPulse: {
      value = phase_ < pulse_width ? 1.0 : -1.0;
      value += poly_blep(phase_, step);
      // Measures the phase from the falling edge at pulse_width; the added 1 keeps it from going
      // negative.
      value -= poly_blep(std::fmod(phase_ + 1.0 - pulse_width, 1.0), step);
      value -= 2.0 * pulse_width - 1.0;  // no offset whatever the width
      break;
    }
  }
  phase_ += step;
  phase_ -= std::floor(phase_);
  return static_cast<float>(value);
}

}  // namespace sounds
