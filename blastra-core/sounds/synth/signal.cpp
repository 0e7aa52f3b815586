/*
 * Works on whole sample buffers, from sizing and mixing to the final turn into 16-bit PCM. peak_of
 * is the shared measure from which normalise and to_pcm derive their gain, and both handle a peak
 * of 0 apart so that they never divide by it.
 */
#include "signal.h"

#include <algorithm>
#include <cmath>

namespace sounds {

size_t frames_of(double seconds, double rate) { return static_cast<size_t>(std::lround(seconds * rate)); }

void mix_into(Signal& target, const Signal& source, size_t at, float gain) {
  for (size_t i = 0; i < source.size() && at + i < target.size(); ++i) target[at + i] += source[i] * gain;
}

float peak_of(const Signal& signal) {
  float peak = 0.0f;
  for (float value : signal) peak = std::max(peak, std::fabs(value));
  return peak;
}

void normalise(Signal& signal, float level) {
  const float peak = peak_of(signal);
  if (peak == 0.0f) return;
  for (float& value : signal) value *= level / peak;
}

StereoSignal place(const Signal& mono, float pan) {
  // Maps pan -1..1 to 0..pi/2: 0 gives both sides a gain of 1, and -1 gives left about 1.414 and
  // right 0.
  const double angle = (static_cast<double>(pan) + 1.0) * 0.25 * 3.14159265358979323846;
  const auto left_gain = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  const auto right_gain = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  StereoSignal out{Signal(mono.size()), Signal(mono.size())};
  for (size_t i = 0; i < mono.size(); ++i) {
    out.left[i] = mono[i] * left_gain;
    out.right[i] = mono[i] * right_gain;
  }
  return out;
}

void fade_out_tail(Signal& signal, size_t frames) {
  frames = std::min(frames, signal.size());
  const size_t start = signal.size() - frames;
  // With 4 frames the gains are 1, 0.75, 0.5 and 0.25.
  for (size_t i = 0; i < frames; ++i) signal[start + i] *= static_cast<float>(frames - i) / static_cast<float>(frames);
}

std::vector<int16_t> to_pcm(const StereoSignal& signal, size_t frames, float level) {
  // One scale for both channels keeps their balance; the peak is taken over the whole signal, even
  // what `frames` cuts off.
  const float peak = std::max(peak_of(signal.left), peak_of(signal.right));
  const float scale = peak > 0.0f ? level * 32767.0f / peak : 0.0f;
  std::vector<int16_t> pcm(frames * 2, 0);
  for (size_t i = 0; i < frames; ++i) {
    const float left = i < signal.left.size() ? signal.left[i] : 0.0f;
    const float right = i < signal.right.size() ? signal.right[i] : 0.0f;
    pcm[2 * i] = static_cast<int16_t>(std::lround(std::clamp(left * scale, -32768.0f, 32767.0f)));
    pcm[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(right * scale, -32768.0f, 32767.0f)));
  }
  return pcm;
}

}  // namespace sounds
