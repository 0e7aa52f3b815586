/*
 * Builds each drum as a mono signal from sine, triangle or pulse tones and filtered noise, shaped
 * by short envelopes and layered with mix_into. drum_sound picks the rate for the module format
 * and asks drum_signal for the letter's recipe. It then turns the result into 16-bit frames with
 * sample_frames, which also evens out the levels, so inside a recipe only the balance between
 * layers matters. The recipes share no state and take times in seconds and pitches in Hz, so one
 * recipe serves both formats.
 */
#include "drums.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "envelope.h"
#include "instruments.h"
#include "render.h"

namespace sounds {
namespace {

// A MOD's drums at 1.5 octaves above its middle rate (the Amiga range
// allows up to almost two), an XM's at 44100 Hz.
double drum_rate(ModuleFormat format) { return format == ModuleFormat::kMod ? kModMiddleRate * std::pow(2.0, 1.5) : 44100.0; }

// Six square waves at clashing frequencies: the ring of a cymbal.
Signal metal(size_t frames, double rate, double spread, double time_constant) {
  static const double kPartials[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  Signal out(frames);
  for (double partial : kPartials) {
    // `spread` scales all six partials together, keeping their ratios: the crash's 1.7 moves 205.3
    // Hz to about 349 Hz and 800 Hz to 1360 Hz.
    const Signal ring = render_tone(
        frames, Wave::kPulse, [&](double) { return partial * spread; },
        [&](double t) { return attack_decay(t, 0.0005, time_constant); }, 0.5, rate);
    // A sixth each, so six partials peaking together are no louder than one.
    mix_into(out, ring, 0, 1.0f / 6.0f);
  }
  Biquad bright(rate, FilterKind::kHighpass);
  // Even the highest fundamental lies far below 6000 Hz, so what is left is mainly the upper
  // harmonics of the square waves. The filter carries state from frame to frame, so the frames
  // must go through in order.
  for (float& value : out) value = bright.process(value, 6000.0, 0.7);
  return out;
}

Signal kick(double rate) {
  const size_t frames = frames_of(0.35, rate);
  // The fast drop from 160 towards 46 Hz gives the thump; the noise mixed in below dies within a
  // few milliseconds and adds only the click of the beater.
  Signal body = render_tone(
      frames, Wave::kSine, [](double t) { return glide(t, 0.07, 160.0, 46.0); },
      [](double t) { return attack_decay(t, 0.0015, 0.16); }, 0.5, rate);
  mix_into(body, render_noise(
                     frames, 101, FilterKind::kLowpass, 0.7, [](double) { return 3000.0; },
                     [](double t) { return 0.5 * attack_decay(t, 0.0003, 0.004); }, rate),
           0);
  return body;
}

Signal snare(double rate) {
  const size_t frames = frames_of(0.3, rate);
  Signal body = render_tone(
      frames, Wave::kTriangle, [](double t) { return glide(t, 0.03, 240.0, 185.0); },
      [](double t) { return 0.7 * attack_decay(t, 0.001, 0.05); }, 0.5, rate);
  // The noise decays more slowly than the tone (0.09 against 0.05), so the drum's pitch is heard
  // at the hit and the tail is mostly rattle.
  mix_into(body, render_noise(
                     frames, 102, FilterKind::kHighpass, 0.7, [](double) { return 1200.0; },
                     [](double t) { return attack_decay(t, 0.001, 0.09); }, rate),
           0);
  return body;
}

// `length` cuts the sample and `time_constant` sets the fade, so they should change together: the
// closed hat runs for 0.12 / 0.025 = 4.8 time constants, the open one for 3. Too short a length
// would end in an audible step.
Signal hat(double rate, double time_constant, double length) {
  const size_t frames = frames_of(length, rate);
  Signal out = render_noise(
      frames, 103, FilterKind::kHighpass, 0.8, [](double) { return 7000.0; },
      [&](double t) { return attack_decay(t, 0.0005, time_constant); }, rate);
  mix_into(out, metal(frames, rate, 1.0, time_constant), 0, 0.5f);
  return out;
}

Signal clap(double rate) {
  const size_t frames = frames_of(0.3, rate);
  return render_noise(
      frames, 104, FilterKind::kBandpass, 1.4, [](double) { return 1300.0; },
      [](double t) {
        // The remainder restarts the decay every 10 ms, giving bursts at 0, 10 and 20 ms like
        // several hands; at 24 ms the envelope is that of 4 ms. From 30 ms a single longer decay,
        // counted from its own start, forms the tail.
        if (t < 0.03) return decay(std::fmod(t, 0.01), 0.003);
        return decay(t - 0.03, 0.07);
      },
      rate);
}

Signal tom(double rate) {
  const size_t frames = frames_of(0.5, rate);
  Signal body = render_tone(
      frames, Wave::kSine, [](double t) { return glide(t, 0.15, 210.0, 140.0); },
      [](double t) { return attack_decay(t, 0.001, 0.18); }, 0.5, rate);
  mix_into(body, render_noise(
                     frames, 105, FilterKind::kBandpass, 1.0, [](double) { return 900.0; },
                     [](double t) { return 0.3 * attack_decay(t, 0.0005, 0.02); }, rate),
           0);
  return body;
}

Signal crash(double rate) {
  const size_t frames = frames_of(1.6, rate);
  Signal out = render_noise(
      frames, 106, FilterKind::kHighpass, 0.7, [](double) { return 4000.0; },
      [](double t) { return attack_decay(t, 0.001, 0.45); }, rate);
  // The ring fades more slowly than the noise (0.6 against 0.45), so the crash ends on metal.
  mix_into(out, metal(frames, rate, 1.7, 0.6), 0, 0.7f);
  return out;
}

Signal sleigh_bells(double rate) {
  // A shake: a handful of small bells struck a few milliseconds apart.
  const size_t frames = frames_of(0.25, rate);
  Signal out(frames);
  const double bells[5] = {3100.0, 3900.0, 4700.0, 5300.0, 6100.0};
  for (int strike = 0; strike < 5; ++strike) {
    // Strikes start at 0, 6, 12, 18 and 24 ms. Each bell is made `at` frames shorter so that it
    // ends with the buffer; the last start must stay below the 0.25 s length, or the unsigned
    // subtraction wraps.
    const size_t at = frames_of(0.006 * strike, rate);
    const double pitch = bells[strike];
    const Signal bell = render_tone(
        frames - at, Wave::kSine, [&](double) { return pitch; }, [](double t) { return attack_decay(t, 0.0005, 0.05); },
        0.5, rate);
    mix_into(out, bell, at, 0.6f);
  }
  mix_into(out, render_noise(
                    frames, 107, FilterKind::kBandpass, 2.0, [](double) { return 8000.0; },
                    [](double t) { return attack_decay(t, 0.004, 0.04); }, rate),
           0, 0.8f);
  return out;
}

Signal woodblock(double rate) {
  const size_t frames = frames_of(0.12, rate);
  Signal out = render_tone(
      frames, Wave::kSine, [](double) { return 1200.0; }, [](double t) { return attack_decay(t, 0.0005, 0.02); }, 0.5,
      rate);
  // The factor 2.0 makes the knock strong against the tone; the sum may pass full scale here
  // because sample_frames rescales it.
  mix_into(out, render_noise(
                    frames, 108, FilterKind::kBandpass, 5.0, [](double) { return 1700.0; },
                    [](double t) { return 2.0 * attack_decay(t, 0.0003, 0.005); }, rate),
           0);
  return out;
}

Signal shaker(double rate) {
  const size_t frames = frames_of(0.12, rate);
  // The 15 ms attack, far slower than that of the struck drums, makes this a swish instead of a
  // hit.
  return render_noise(
      frames, 109, FilterKind::kBandpass, 1.5, [](double) { return 6500.0; },
      [](double t) { return attack_decay(t, 0.015, 0.03); }, rate);
}

// Capitals only: ScoreBuilder::drums maps its lower-case soft steps to capitals before the kit
// lookup, and the low tom L has no recipe because the kit derives it from T.
Signal drum_signal(char letter, double rate) {
  switch (letter) {
    case 'K': return kick(rate);
    case 'S': return snare(rate);
    case 'H': return hat(rate, 0.025, 0.12);
    case 'O': return hat(rate, 0.2, 0.6);
    case 'C': return clap(rate);
    case 'T': return tom(rate);
    case 'X': return crash(rate);
    case 'J': return sleigh_bells(rate);
    case 'W': return woodblock(rate);
    case 'A': return shaker(rate);
    default: throw std::runtime_error(std::string("no drum for the letter '") + letter + "'");
  }
}

}  // namespace

InstrumentSound drum_sound(char letter, ModuleFormat format) {
  const double rate = drum_rate(format);
  InstrumentSound sound;
  sound.name = std::string("drum ") + letter;
  sound.frames = sample_frames(drum_signal(letter, rate));
  sound.rate = rate;
  // Note 60 plays the frames at the rate they were made for, so the recipe's pitches and times
  // hold; other notes shift both. The loop length stays 0, so the drum plays once.
  sound.pitch = 60.0;
  return sound;
}

}  // namespace sounds
