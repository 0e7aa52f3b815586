// Screens, the clock and the match: blips, ticks, jingles and alarms.
#include <vector>

#include "effect_recipes.h"
#include "envelope.h"
#include "render.h"

namespace sounds {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// `start` counts from the beginning of the whole signal, but a voice sees time from its own note's
// start. `length` is only the held part: a voice may ring on after it.
struct Note {
  double start;  // seconds
  double length;  // seconds the note is held
  double midi;
};

// A brass voice: a saw whose brightness follows its loudness, with a late
// vibrato on long notes.
Signal brass(size_t frames, const Note& note) {
  const double frequency = note_frequency(note.midi);
  // Oscillator and filter carry state from sample to sample, so every note gets its own pair and
  // the frames must be run in order.
  Oscillator saw(kEffectRate);
  Biquad tone(kEffectRate, FilterKind::kLowpass);
  Signal out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    // Full while the note is held, then a decay measured from the release, so the level does not
    // jump at note.length.
    const double held = t < note.length ? 1.0 : decay(t - note.length, 0.06);
    // A 25 ms rise, then an accent that settles from near 1 towards 0.75 while the note is held.
    const double level = ramp(t, 0.0, 0.025, 0.0, 1.0) * (0.75 + 0.25 * decay(t, 0.08)) * held;
    // The depth grows from nothing at 0.25 s to 0.6 percent at 0.5 s, so the short notes of a
    // fanfare stay steady.
    const double vibrato = 1.0 + 0.006 * ramp(t, 0.25, 0.5, 0.0, 1.0) * std::sin(kTwoPi * 5.5 * t);
    const double value = saw.next(Wave::kSaw, frequency * vibrato);
    // Level is used twice, for the filter's cutoff and for the gain. A held level of 0.75 gives
    // 600 + 3000 * 0.75 = 2850 Hz, and the cutoff sinks towards 600 Hz as the note dies.
    out[i] = static_cast<float>(tone.process(static_cast<float>(value), 600.0 + 3000.0 * level, 0.9) * level);
  }
  return out;
}

// A soft bell (two-operator FM) ringing out from its start.
Signal bell(size_t frames, double midi, double ring) {
  const double frequency = note_frequency(midi);
  // The modulation decays in three tenths of the ring time, so the metallic edge goes first and a
  // plainer tone rings on.
  return render_fm(
      frames, 3.5, [&](double) { return frequency; }, [&](double t) { return 2.0 * decay(t, ring * 0.3); },
      [&](double t) { return attack_decay(t, 0.002, ring); });
}

// A woodblock knock at `pitch`.
Signal knock(size_t frames, double pitch, uint32_t seed) {
  Signal knock = render_tone(
      frames, Wave::kSine, [&](double) { return pitch; }, [](double t) { return attack_decay(t, 0.0005, 0.015); });
  // The noise band lies above the tone, at 2660 Hz for a 1900 Hz knock, and dies sooner, which
  // leaves the pitch to be heard.
  const Signal strike = render_noise(
      frames, seed, FilterKind::kBandpass, 6.0, [&](double) { return pitch * 1.4; },
      [](double t) { return 3.0 * attack_decay(t, 0.0003, 0.006); });
  mix_into(knock, strike, 0);
  return knock;
}

// Notes of `voice` laid one after another into one signal.
template <typename Voice>
Signal play(size_t frames, const std::vector<Note>& notes, Voice voice) {
  Signal out(frames);
  for (const Note& note : notes) {
    const size_t at = frames_of(note.start);
    // A note starting at or past the end is dropped; without the test, frames - at would wrap
    // round to a huge length. The voice gets all the remaining frames, so notes can overlap while
    // they ring.
    if (at < frames) mix_into(out, voice(frames - at, note), at);
  }
  return out;
}

}  // namespace

StereoSignal cursor(size_t frames) {
  // Pitch and envelope both switch at 0.03 s. The second envelope restarts from t - 0.03, so the
  // higher blip has an attack of its own.
  Signal blip = render_tone(
      frames, Wave::kPulse, [](double t) { return t < 0.03 ? 1320.0 : 1760.0; },
      [](double t) { return t < 0.03 ? attack_decay(t, 0.001, 0.02) : attack_decay(t - 0.03, 0.001, 0.035); }, 0.3);
  return place(blip, 0.0f);
}

StereoSignal clock_tick(size_t frames) {
  // Tick, then a quieter tock half-way.
  Signal tick = knock(frames, 1900.0, 71);
  const size_t tock = frames / 2;
  mix_into(tick, knock(frames - tock, 1300.0, 72), tock, 0.7f);
  return place(tick, 0.0f);
}

StereoSignal start_refused(size_t frames) {
  // A low buzzer of two clashing tones.
  const double length = static_cast<double>(frames) / kEffectRate;
  // Shared by both tones: 5 ms in and 20 ms out, the latter ending exactly with the block.
  auto level = [&](double t) { return ramp(t, 0.0, 0.005, 0.0, 1.0) * ramp(t, length - 0.02, length, 1.0, 0.0); };
  Signal buzz = render_tone(frames, Wave::kPulse, [](double) { return 110.0; }, level, 0.4);
  // The fundamentals at 110 and 117 Hz beat seven times a second, which makes the roughness.
  mix_into(buzz, render_tone(frames, Wave::kPulse, [](double) { return 117.0; }, level, 0.4), 0);
  OnePole soften(kEffectRate);
  for (float& value : buzz) value = soften.lowpass(value, 1800.0);
  return place(buzz, 0.0f);
}

StereoSignal start_accepted(size_t frames) {
  // Up a fifth, quick and bright.
  const std::vector<Note> notes = {{0.0, 0.07, 84}, {0.07, 0.08, 91}};
  Signal chirp = play(frames, notes, [](size_t length, const Note& note) {
    const double frequency = note_frequency(note.midi);
    // The pulse is cut off at note.length, while the sine below keeps ringing under the next note.
    Signal tone = render_tone(
        length, Wave::kPulse, [&](double) { return frequency; },
        [&](double t) { return attack_decay(t, 0.001, 0.05) * (t < note.length ? 1.0 : 0.0); }, 0.125);
    mix_into(tone, render_tone(
                       length, Wave::kSine, [&](double) { return frequency; },
                       [&](double t) { return 0.6 * attack_decay(t, 0.001, 0.06); }),
             0);
    return tone;
  });
  return place(chirp, 0.0f);
}

StereoSignal draw_game(size_t frames) {
  // "Wah-wah": two sagging notes through a closing filter; nobody won.
  const std::vector<Note> notes = {{0.0, 0.4, 67}, {0.48, 0.55, 66}};
  Signal wah = play(frames, notes, [](size_t length, const Note& note) {
    // Made inside the voice, so the second note starts with a fresh oscillator and filter.
    Oscillator voice(kEffectRate);
    Biquad mouth(kEffectRate, FilterKind::kBandpass);
    Signal out(length);
    for (size_t i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / kEffectRate;
      // Falling to 0.96 of the pitch is a sag of about 0.7 semitone over the held time.
      const double frequency = note_frequency(note.midi) * glide(t, note.length, 1.0, 0.96);
      const double held = t < note.length ? 1.0 : decay(t - note.length, 0.04);
      const double level = ramp(t, 0.0, 0.03, 0.0, 1.0) * held;
      const double value = voice.next(Wave::kSaw, frequency);
      out[i] = static_cast<float>(mouth.process(static_cast<float>(value), glide(t, note.length, 1800.0, 500.0), 2.5) * level);
    }
    return out;
  });
  return place(wah, 0.0f);
}

StereoSignal round_won(size_t frames) {
  // A fanfare in C: a triplet pick-up to the dominant, then the tonic chord.
  const std::vector<Note> melody = {{0.0, 0.1, 67}, {0.12, 0.1, 72}, {0.24, 0.1, 76}, {0.36, 0.22, 79},
                                    {0.6, 0.12, 76}, {0.74, 1.05, 84}};
  // The chord enters with the melody's last note at 0.74 s and is held as long, to 1.79 s. The
  // effect lasts about 2.01 s, which leaves room for the release.
  const std::vector<Note> chord = {{0.74, 1.05, 60}, {0.74, 1.05, 64}, {0.74, 1.05, 67}, {0.74, 1.05, 72}};
  const Signal lead = play(frames, melody, brass);
  const Signal under = play(frames, chord, brass);
  StereoSignal out = place(lead, 0.0f);
  const StereoSignal wide = place(under, 0.0f);
  // The left side gets the chord 12 ms after the right, which widens it while the lead stays in
  // the centre.
  mix_into(out.left, wide.left, frames_of(0.012), 0.35f);
  mix_into(out.right, wide.right, 0, 0.35f);
  return out;
}

StereoSignal apocalypse_soon(size_t frames) {
  // A siren whooping up twice.
  const double length = static_cast<double>(frames) / kEffectRate;
  // The remainder by half the length restarts the sweep half-way, so both whoops run from 450 to
  // 1150 Hz whatever the block's length.
  Signal siren = render_tone(
      frames, Wave::kPulse, [&](double t) { return glide(std::fmod(t, length / 2.0), length / 2.0, 450.0, 1150.0); },
      [&](double t) {
        const double within = std::fmod(t, length / 2.0);
        // Both ramps follow `within`, so each whoop opens and closes on its own. The 0.2 left at
        // the very end is taken down by the tail fade in make_effect.
        return ramp(within, 0.0, 0.02, 0.0, 1.0) * ramp(within, length / 2.0 - 0.06, length / 2.0, 1.0, 0.2);
      });
  OnePole soften(kEffectRate);
  for (float& value : siren) value = soften.lowpass(value, 2500.0);
  return place(siren, 0.0f);
}

StereoSignal game_paused(size_t frames) {
  // Two soft bells stepping down.
  Signal bells = bell(frames, 88, 0.35);
  const size_t second = frames_of(0.18);
  mix_into(bells, bell(frames - second, 81, 0.45), second);
  StereoSignal out = place(bells, 0.0f);
  // The echoes are taken from the mono `bells`, not from `out`, so neither echo is echoed again.
  // Different delays, 0.2 s right and 0.27 s left, set them apart.
  mix_into(out.right, bells, frames_of(0.2), 0.25f);
  mix_into(out.left, bells, frames_of(0.27), 0.2f);
  return out;
}

}  // namespace sounds
