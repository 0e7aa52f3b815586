// Sample buffers of the sound builder: float values (nominally -1..1) at a
// rate the caller names, and the whole-buffer operations the effect and
// instrument recipes share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

// The rate of the core's sound effects and of its audio output.
inline constexpr double kEffectRate = 48000.0;

using Signal = std::vector<float>;

struct StereoSignal {
  Signal left;
  Signal right;
};

// Frames that `seconds` last at `rate`, rounded to the nearest frame.
size_t frames_of(double seconds, double rate = kEffectRate);

// Adds `source` times `gain` into `target` from frame `at` on; what would
// fall past the end of `target` is left out.
void mix_into(Signal& target, const Signal& source, size_t at, float gain = 1.0f);

// The largest magnitude of any value; 0 for an empty signal.
float peak_of(const Signal& signal);

// Multiplies every value so that the peak becomes `level` (a silent signal
// stays silent).
void normalise(Signal& signal, float level);

// The mono signal placed between the speakers: `pan` -1 left .. 1 right,
// with equal power on both sides at 0.
StereoSignal place(const Signal& mono, float pan);

// Fades the last `frames` values linearly to zero, so a cut-off tail never
// clicks.
void fade_out_tail(Signal& signal, size_t frames);

// Interleaved signed 16-bit stereo of exactly `frames` frames: the signal
// cut or padded with silence, scaled so that its peak becomes `level`
// (0..1 of full scale).
std::vector<int16_t> to_pcm(const StereoSignal& signal, size_t frames, float level);

}  // namespace sounds
