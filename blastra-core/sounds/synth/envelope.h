// Envelope shapes of the sound builder, as plain functions of the time `t`
// in seconds since a sound began.
#pragma once

#include <cmath>

namespace sounds {

// Falls from 1 by a factor e every `time_constant` seconds.
inline double decay(double t, double time_constant) { return std::exp(-t / time_constant); }

// Rises linearly over `attack` seconds, then decays.
inline double attack_decay(double t, double attack, double time_constant) {
  return t < attack ? t / attack : decay(t - attack, time_constant);
}

// The straight line from `from` at `start` to `to` at `end`, held outside.
inline double ramp(double t, double start, double end, double from, double to) {
  if (t <= start) return from;
  if (t >= end) return to;
  return from + (to - from) * (t - start) / (end - start);
}

// A frequency glide from `from` to `to` Hz over `duration` seconds, even in
// pitch (exponential in frequency), held at `to` afterwards.
inline double glide(double t, double duration, double from, double to) {
  const double position = t >= duration ? 1.0 : t / duration;
  return from * std::pow(to / from, position);
}

// Equal-tempered frequency of a MIDI note number (69 is A 440 Hz).
inline double note_frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The MIDI note number, fractional, that sounds at `frequency` Hz.
inline double frequency_note(double frequency) { return 69.0 + 12.0 * std::log2(frequency / 440.0); }

}  // namespace sounds
