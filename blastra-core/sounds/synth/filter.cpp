/*
 * Two filters that run sample by sample and keep their state between calls; the second-order one
 * works out its coefficients again only when frequency or q changes.
 */
#include "filter.h"

#include <cmath>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

float OnePole::lowpass(float input, double cutoff) {
  // For cutoffs from 0 up this lies between 0 and 1, so the state never overshoots the input.
  const double coefficient = 1.0 - std::exp(-2.0 * kPi * cutoff / rate_);
  state_ += coefficient * (input - state_);
  return static_cast<float>(state_);
}

void Biquad::design(double frequency, double q) {
  // The requested value is kept, not the limited one, or process() would redesign on every sample
  // outside the limits.
  frequency_ = frequency;
  q_ = q;
  // At a rate of 48000, a request for 30000 Hz becomes 21600, below half the rate.
  const double limited = std::fmin(std::fmax(frequency, 10.0), rate_ * 0.45);
  const double omega = 2.0 * kPi * limited / rate_;
  const double alpha = std::sin(omega) / (2.0 * q);
  const double cosine = std::cos(omega);
  const double a0 = 1.0 + alpha;
  switch (kind_) {
    case FilterKind::kLowpass:
      b0_ = (1.0 - cosine) / 2.0;
      b1_ = 1.0 - cosine;
      b2_ = b0_;
      break;
    case FilterKind::kHighpass:
      b0_ = (1.0 + cosine) / 2.0;
      b1_ = -(1.0 + cosine);
      b2_ = b0_;
      break;
    case FilterKind::kBandpass:
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * cosine / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float input, double frequency, double q) {
  if (frequency != frequency_ || q != q_) design(frequency, q);
  const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = output;
  return static_cast<float>(output);
}

}  // namespace sounds
