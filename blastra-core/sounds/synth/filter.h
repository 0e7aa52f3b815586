// The filters of the sound builder: a one-pole smoother and a two-pole
// resonant filter (the audio-cookbook biquad) whose corner may move every
// frame.
#pragma once

namespace sounds {

class OnePole {
 public:
  explicit OnePole(double rate) : rate_(rate) {}

  // Low-passes `input` with its corner at `cutoff` Hz.
  float lowpass(float input, double cutoff);
  // What the low pass removes: `input` minus the low-passed value.
  float highpass(float input, double cutoff) { return input - lowpass(input, cutoff); }

 private:
  double rate_;
  double state_ = 0.0;
};

enum class FilterKind { kLowpass, kHighpass, kBandpass };

class Biquad {
 public:
  Biquad(double rate, FilterKind kind) : rate_(rate), kind_(kind) {}

  // Filters `input` with its corner (or centre) at `frequency` Hz and
  // resonance `q` (0.707 flat).
  float process(float input, double frequency, double q);

 private:
  void design(double frequency, double q);

  double rate_;
  FilterKind kind_;
  double frequency_ = -1.0;
  double q_ = -1.0;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sounds
