#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "envelope.h"
#include "filter.h"
#include "noise.h"
#include "signal.h"

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// XM samples are made at four times the middle rate, for more harmonics;
// a MOD's at its middle rate, so its centre sounds at the middle key.
double sample_rate(ModuleFormat format) { return format == ModuleFormat::kMod ? kModMiddleRate : 4.0 * kXmMiddleRate; }

// One value of `spectrum` at `phase` (0..1), harmonics at or above half
// `cycle_frames` left out.
double additive(const Spectrum& spectrum, double phase, double cycle_frames) {
  double value = 0.0;
  for (size_t h = 0; h < spectrum.size() && (h + 1) * 2 < cycle_frames; ++h)
    value += spectrum[h] * std::sin(2.0 * kPi * static_cast<double>(h + 1) * phase);
  return value;
}

// Frames of one cycle of note `centre` at `rate`, at least 2.
int cycle_frames(double rate, int centre) {
  return std::max(2, static_cast<int>(std::lround(rate / note_frequency(centre))));
}

// At least `wanted` cycles of `cycle` frames, making an even number of
// frames (MOD loops are counted in words).
int even_cycles(int cycle, int wanted) {
  wanted = std::max(1, wanted);
  return cycle % 2 != 0 && wanted % 2 != 0 ? wanted + 1 : wanted;
}

}  // namespace

std::vector<int16_t> sample_frames(Signal signal) {
  normalise(signal, 0.99f);
  std::vector<int16_t> frames(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) frames[i] = static_cast<int16_t>(std::lround(signal[i] * 32767.0f));
  if (frames.size() % 2 != 0) frames.push_back(0);  // MOD lengths count words
  return frames;
}

Spectrum square_spectrum() { return pulse_spectrum(0.5); }

Spectrum pulse_spectrum(double width) {
  Spectrum spectrum;
  for (int h = 1; h <= 48; ++h) spectrum.push_back(std::sin(kPi * h * width) / h);
  return spectrum;
}

Spectrum saw_spectrum() {
  Spectrum spectrum;
  for (int h = 1; h <= 48; ++h) spectrum.push_back(1.0 / h);
  return spectrum;
}

Spectrum triangle_spectrum() {
  Spectrum spectrum;
  for (int h = 1; h <= 31; ++h) spectrum.push_back(h % 2 == 0 ? 0.0 : ((h / 2) % 2 == 0 ? 1.0 : -1.0) / (h * h));
  return spectrum;
}

Spectrum organ_spectrum() { return {1.0, 0.7, 0.45, 0.5, 0.0, 0.2, 0.0, 0.25}; }

Spectrum soft_spectrum() { return {1.0, 0.15, 0.06}; }

InstrumentSound looped_tone(const char* name, ModuleFormat format, int centre, const Spectrum& spectrum) {
  const double rate = sample_rate(format);
  const int cycle = cycle_frames(rate, centre);
  // Several cycles, so the loop is long enough for every player's mixer.
  const int cycles = even_cycles(cycle, 256 / cycle);
  Signal wave(static_cast<size_t>(cycle * cycles));
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<float>(additive(spectrum, static_cast<double>(i) / cycle, cycle));
  InstrumentSound sound;
  sound.name = name;
  sound.frames = sample_frames(wave);
  sound.rate = rate;
  sound.pitch = frequency_note(rate / cycle);
  sound.loop_start = 0;
  sound.loop_length = static_cast<int>(wave.size());
  return sound;
}

InstrumentSound chorus_tone(const char* name, ModuleFormat format, int centre, const Spectrum& spectrum) {
  const double rate = sample_rate(format);
  const int cycle = cycle_frames(rate, centre);
  // `beats` cycles of one copy against `beats` + 1 of the other.
  const int beats = even_cycles(cycle, std::max(16, 4096 / cycle));
  const size_t length = static_cast<size_t>(cycle) * static_cast<size_t>(beats);
  Signal wave(length);
  for (size_t i = 0; i < length; ++i) {
    const double phase = static_cast<double>(i) / cycle;
    const double sharp = phase * (beats + 1) / beats;
    wave[i] = static_cast<float>(additive(spectrum, phase, cycle) + additive(spectrum, sharp, cycle) * 0.8);
  }
  InstrumentSound sound;
  sound.name = name;
  sound.frames = sample_frames(wave);
  sound.rate = rate;
  sound.pitch = frequency_note(rate / cycle) + 0.5 * 12.0 * std::log2(1.0 + 1.0 / beats);
  sound.loop_start = 0;
  sound.loop_length = static_cast<int>(length);
  return sound;
}

InstrumentSound plucked(const char* name, ModuleFormat format, int centre, double brightness, double ring) {
  const double rate = sample_rate(format);
  const double frequency = note_frequency(centre);
  const int delay = std::max(2, static_cast<int>(std::lround(rate / frequency)));
  const size_t length = frames_of(ring, rate);
  // The string's shape when let go: plucked a fifth of the way along, with
  // a little noise for the finger.
  Noise noise(static_cast<uint32_t>(centre) * 977u + 5u);
  std::vector<double> line(static_cast<size_t>(delay));
  const double pluck_point = 0.2 * delay;
  for (size_t i = 0; i < line.size(); ++i) {
    const double x = static_cast<double>(i);
    const double shape = x < pluck_point ? x / pluck_point : (delay - x) / (delay - pluck_point);
    line[i] = shape - 0.5 + 0.15 * noise.next();
  }
  // The loop's filter dulls the high harmonics at a rate that does not
  // depend on the sample rate; the loss makes the string fade by 60 dB over
  // `ring` seconds.
  OnePole damping(rate);
  const double cutoff = frequency * (2.0 + 12.0 * brightness);
  const double loss = std::pow(0.001, static_cast<double>(delay) / static_cast<double>(length));
  Signal out(length);
  size_t at = 0;
  for (size_t i = 0; i < length; ++i) {
    const double value = line[at];
    out[i] = static_cast<float>(value);
    line[at] = loss * damping.lowpass(static_cast<float>(value), cutoff);
    at = (at + 1) % line.size();
  }
  InstrumentSound sound;
  sound.name = name;
  sound.frames = sample_frames(out);
  sound.rate = rate;
  // The filter's phase delay lengthens the loop a little.
  const double period = delay + std::atan(frequency / cutoff) * rate / (2.0 * kPi * frequency);
  sound.pitch = frequency_note(rate / period);
  return sound;
}

InstrumentSound struck(const char* name, ModuleFormat format, int centre, double ratio, double index, double ring) {
  const double rate = sample_rate(format);
  const double frequency = note_frequency(centre);
  const size_t length = frames_of(ring, rate);
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double modulation = index * decay(t, ring * 0.25) * std::sin(2.0 * kPi * frequency * ratio * t);
    out[i] = static_cast<float>(std::sin(2.0 * kPi * frequency * t + modulation) * attack_decay(t, 0.001, ring * 0.3));
  }
  InstrumentSound sound;
  sound.name = name;
  sound.frames = sample_frames(out);
  sound.rate = rate;
  sound.pitch = centre;
  return sound;
}

InstrumentSound blown(const char* name, ModuleFormat format, int centre, double brightness) {
  const double rate = sample_rate(format);
  const int cycle = cycle_frames(rate, centre);
  // The attack lasts a whole number of cycles, so the loop that follows
  // starts on a cycle boundary.
  const int attack_cycles = even_cycles(cycle, std::max(4, static_cast<int>(0.08 * rate / cycle)));
  const int loop_cycles = even_cycles(cycle, 256 / cycle);
  const size_t length = static_cast<size_t>(cycle) * static_cast<size_t>(attack_cycles + loop_cycles);
  const Spectrum saw = saw_spectrum();
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const double phase = static_cast<double>(i) / cycle;
    const double opening = std::min(1.0, phase / attack_cycles);
    // Brighter at the attack's peak than in the held tone.
    const double open = brightness * (opening < 0.5 ? opening * 2.0 : 1.0 - 0.4 * (opening - 0.5));
    double value = 0.0;
    for (size_t h = 0; h < saw.size() && (h + 1) * 2 < static_cast<size_t>(cycle); ++h) {
      const double harmonic = static_cast<double>(h + 1);
      value += saw[h] * std::exp(-harmonic * (1.0 - open) * 0.6) * std::sin(2.0 * kPi * harmonic * phase);
    }
    out[i] = static_cast<float>(value * (0.3 + 0.7 * std::min(1.0, opening * 3.0)));
  }
  InstrumentSound sound;
  sound.name = name;
  sound.frames = sample_frames(out);
  sound.rate = rate;
  sound.pitch = frequency_note(rate / cycle);
  sound.loop_start = cycle * attack_cycles;
  sound.loop_length = cycle * loop_cycles;
  return sound;
}

tune::Envelope sustained_envelope(int attack_ticks, int decay_ticks, int sustain_level) {
  tune::Envelope envelope;
  envelope.enabled = true;
  envelope.points = {{0, 0}, {attack_ticks, 64}, {attack_ticks + decay_ticks, sustain_level}};
  envelope.sustain_point = 2;
  return envelope;
}

tune::Envelope decaying_envelope(int attack_ticks, int decay_ticks) {
  tune::Envelope envelope;
  envelope.enabled = true;
  envelope.points = {{0, 0}, {attack_ticks, 64}, {attack_ticks + decay_ticks, 16}, {attack_ticks + 4 * decay_ticks, 0}};
  return envelope;
}

}  // namespace sounds
