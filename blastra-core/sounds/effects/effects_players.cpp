// Players and monsters: pick-ups, springs, deaths and a sickness.
#include "effect_recipes.h"
#include "envelope.h"
#include "render.h"

namespace sounds {
namespace {

// A short bright note: a narrow pulse with a sine under it, ringing out.
Signal chime(size_t frames, double midi, double ring) {
  const double frequency = note_frequency(midi);
  Signal tone = render_tone(
      frames, Wave::kPulse, [&](double) { return frequency; }, [&](double t) { return 0.5 * attack_decay(t, 0.002, ring); },
      0.25);
  const Signal sine = render_tone(
      frames, Wave::kSine, [&](double) { return frequency * 2.0; },
      [&](double t) { return 0.4 * attack_decay(t, 0.002, ring * 0.6); });
  mix_into(tone, sine, 0);
  return tone;
}

// A copy of `signal` `delay` seconds later at `gain`, added to itself.
void echo(Signal& signal, double delay, float gain) {
  const Signal dry = signal;
  mix_into(signal, dry, frames_of(delay), gain);
}

}  // namespace

StereoSignal bonus_taken(size_t frames) {
  // E major rising to the octave, the last note ringing.
  const double notes[4] = {76, 80, 83, 88};
  StereoSignal out{Signal(frames), Signal(frames)};
  for (int i = 0; i < 4; ++i) {
    const size_t at = frames_of(0.06 * i);
    const StereoSignal note = place(chime(frames - at, notes[i], i == 3 ? 0.3 : 0.1), i % 2 == 0 ? -0.3f : 0.3f);
    mix_into(out.left, note.left, at);
    mix_into(out.right, note.right, at);
  }
  echo(out.left, 0.13, 0.3f);
  echo(out.right, 0.17, 0.3f);
  return out;
}

StereoSignal bounce(size_t frames) {
  // A tuned drum with a springy wobble: a beat, a "boing" for a join.
  constexpr double kTwoPi = 6.28318530717958647692;
  Signal drum = render_tone(
      frames, Wave::kSine,
      [&](double t) { return glide(t, 0.06, 320.0, 170.0) * (1.0 + 0.06 * decay(t, 0.15) * std::sin(kTwoPi * 16.0 * t)); },
      [](double t) { return attack_decay(t, 0.002, 0.14); });
  const Signal overtone = render_tone(
      frames, Wave::kTriangle, [](double t) { return glide(t, 0.06, 480.0, 255.0); },
      [](double t) { return 0.3 * attack_decay(t, 0.002, 0.05); });
  mix_into(drum, overtone, 0);
  const Signal skin = render_noise(
      frames, 41, FilterKind::kBandpass, 2.0, [](double) { return 1800.0; },
      [](double t) { return 0.4 * attack_decay(t, 0.0005, 0.008); });
  mix_into(drum, skin, 0);
  return place(drum, 0.0f);
}

StereoSignal player_dies(size_t frames) {
  // A wail falling through three octaves with a shaky voice.
  constexpr double kTwoPi = 6.28318530717958647692;
  const double length = static_cast<double>(frames) / kEffectRate;
  Signal wail = render_tone(
      frames, Wave::kSaw, [&](double t) { return glide(t, length, 900.0, 110.0) * (1.0 + 0.04 * std::sin(kTwoPi * 18.0 * t)); },
      [&](double t) { return attack_decay(t, 0.004, 10.0) * ramp(t, length * 0.6, length, 1.0, 0.0); });
  OnePole soften(kEffectRate);
  for (float& value : wail) value = soften.lowpass(value, 3000.0);
  const Signal gasp = render_noise(
      frames, 51, FilterKind::kBandpass, 1.0, [](double) { return 1500.0; },
      [](double t) { return 0.5 * attack_decay(t, 0.002, 0.04); });
  mix_into(wail, gasp, 0);
  return place(wail, 0.0f);
}

StereoSignal monster_dies(size_t frames) {
  // A pop, then a squelch falling away.
  Signal pop = render_tone(
      frames, Wave::kSine, [](double t) { return glide(t, 0.06, 180.0, 950.0); },
      [](double t) { return t < 0.07 ? 1.0 : 0.0; });
  const Signal squelch = render_noise(
      frames, 61, FilterKind::kBandpass, 4.0, [](double t) { return glide(t, 0.3, 1800.0, 250.0); },
      [](double t) { return t < 0.05 ? 0.0 : 2.0 * attack_decay(t - 0.05, 0.01, 0.09); });
  mix_into(pop, squelch, 0);
  const Signal trill = render_tone(
      frames, Wave::kPulse, [](double t) { return (static_cast<int>(t * 40.0) % 2 == 0 ? 660.0 : 550.0) * glide(t, 0.38, 1.0, 0.5); },
      [](double t) { return t < 0.06 ? 0.0 : 0.25 * decay(t - 0.06, 0.1); }, 0.3);
  mix_into(pop, trill, 0);
  return place(pop, 0.0f);
}

StereoSignal jump(size_t frames) {
  // A spring let go: a rising sweep that wobbles as it rings out.
  constexpr double kTwoPi = 6.28318530717958647692;
  auto frequency = [&](double t) {
    return glide(t, 0.22, 170.0, 720.0) * (1.0 + 0.05 * decay(t, 0.4) * std::sin(kTwoPi * 13.0 * t));
  };
  Signal spring = render_tone(frames, Wave::kSine, frequency, [](double t) { return attack_decay(t, 0.003, 0.3); });
  const Signal edge = render_tone(
      frames, Wave::kTriangle, [&](double t) { return frequency(t) * 2.0; },
      [](double t) { return 0.25 * attack_decay(t, 0.003, 0.15); });
  mix_into(spring, edge, 0);
  return place(spring, 0.0f);
}

StereoSignal jump_bonus_lost(size_t frames) {
  // The spring going slack: a long wobbling fall with a thinning tone.
  constexpr double kTwoPi = 6.28318530717958647692;
  const double length = static_cast<double>(frames) / kEffectRate;
  Oscillator voice(kEffectRate);
  OnePole soften(kEffectRate);
  Signal slack(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double frequency = glide(t, length * 0.85, 700.0, 80.0) * (1.0 + 0.07 * std::sin(kTwoPi * 8.0 * t));
    const double width = 0.5 - 0.4 * t / length;
    const double level = attack_decay(t, 0.01, 10.0) * ramp(t, length * 0.5, length, 1.0, 0.0);
    slack[i] = static_cast<float>(soften.lowpass(voice.next(Wave::kPulse, frequency, width), 2500.0) * level);
  }
  return place(slack, 0.0f);
}

StereoSignal disease(size_t frames) {
  // A sick groan: two rough tones a little apart, sagging and gurgling.
  constexpr double kTwoPi = 6.28318530717958647692;
  const double length = static_cast<double>(frames) / kEffectRate;
  auto level = [&](double t) {
    return attack_decay(t, 0.01, 10.0) * (0.6 + 0.4 * std::sin(kTwoPi * 24.0 * t)) * ramp(t, length * 0.5, length, 1.0, 0.0);
  };
  Signal groan = render_tone(
      frames, Wave::kSaw, [&](double t) { return glide(t, length, 160.0, 85.0); }, level);
  const Signal second = render_tone(
      frames, Wave::kSaw, [&](double t) { return glide(t, length, 168.0, 88.0); }, level);
  mix_into(groan, second, 0);
  Biquad throat(kEffectRate, FilterKind::kLowpass);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    groan[i] = throat.process(groan[i], 700.0 + 400.0 * std::sin(kTwoPi * 6.0 * t), 3.0);
  }
  return place(groan, 0.0f);
}

}  // namespace sounds
