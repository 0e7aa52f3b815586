// A band-limited oscillator: the phase advances by frequency / rate each
// frame and the saw and pulse shapes are smoothed at their jumps (polyBLEP),
// so high notes and fast sweeps do not alias into whistles.
#pragma once

namespace sounds {

enum class Wave { kSine, kTriangle, kSaw, kPulse };

class Oscillator {
 public:
  explicit Oscillator(double rate, double start_phase = 0.0) : rate_(rate), phase_(start_phase) {}

  // The next value (-1..1) at `frequency` Hz. `pulse_width` (0..1) is the
  // high part of a pulse's cycle; 0.5 gives a square.
  float next(Wave wave, double frequency, double pulse_width = 0.5);

 private:
  double rate_;
  double phase_;
};

}  // namespace sounds
