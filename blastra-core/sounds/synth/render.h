// Rendering loops shared by the recipes: a tone or a noise whose frequency,
// level and colour are functions of the time in seconds.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "filter.h"
#include "noise.h"
#include "oscillator.h"
#include "signal.h"

namespace sounds {

// `frames` values of `wave` at frequency(t) Hz times level(t).
template <typename Frequency, typename Level>
Signal render_tone(size_t frames, Wave wave, Frequency frequency, Level level, double pulse_width = 0.5,
                   double rate = kEffectRate) {
  Oscillator oscillator(rate);
  Signal out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(oscillator.next(wave, frequency(t), pulse_width) * level(t));
  }
  return out;
}

// `frames` values of white noise through a `kind` filter at centre(t) Hz
// with resonance `q`, times level(t).
template <typename Centre, typename Level>
Signal render_noise(size_t frames, uint32_t seed, FilterKind kind, double q, Centre centre, Level level,
                    double rate = kEffectRate) {
  Noise noise(seed);
  Biquad filter(rate, kind);
  Signal out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(filter.process(noise.next(), centre(t), q) * level(t));
  }
  return out;
}

// A two-operator FM tone: a sine carrier at frequency(t) whose phase is
// moved by a sine at `ratio` times it, with modulation index index(t);
// bells and mallets.
template <typename Frequency, typename Index, typename Level>
Signal render_fm(size_t frames, double ratio, Frequency frequency, Index index, Level level,
                 double rate = kEffectRate) {
  constexpr double kTwoPi = 6.28318530717958647692;
  double carrier = 0.0;
  double modulator = 0.0;
  Signal out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = frequency(t);
    out[i] = static_cast<float>(std::sin(kTwoPi * carrier + index(t) * std::sin(kTwoPi * modulator)) * level(t));
    carrier += f / rate;
    modulator += f * ratio / rate;
    carrier -= static_cast<double>(static_cast<int64_t>(carrier));
    modulator -= static_cast<double>(static_cast<int64_t>(modulator));
  }
  return out;
}

}  // namespace sounds
