// Bombs and the board: thuds, plonks and the explosion.
#include "effect_recipes.h"
#include "envelope.h"
#include "render.h"

namespace sounds {
namespace {

// A dull drop on the floor: a low sine falling in pitch with a short click
// of noise on top. `pitch` is where the fall starts.
Signal thud(size_t frames, double pitch, double time_constant, uint32_t seed) {
  // The sine heads for half its starting pitch within 0.05 s, so 150 Hz drops towards 75 Hz.
  Signal body = render_tone(
      frames, Wave::kSine, [&](double t) { return glide(t, 0.05, pitch, pitch * 0.5); },
      [&](double t) { return attack_decay(t, 0.001, time_constant); });
  const Signal click = render_noise(
      frames, seed, FilterKind::kLowpass, 0.7, [](double) { return 2500.0; },
      [](double t) { return attack_decay(t, 0.0005, 0.004); });
  mix_into(body, click, 0, 0.5f);
  return body;
}

// Fire crackle: sparse pops of filtered noise, ever rarer, over a hiss.
Signal crackle(size_t frames, uint32_t seed, double start, double pops_per_second, double fade) {
  // This generator only decides when and how pops sound. The hiss takes seed + 1, so the two do
  // not follow the same noise.
  Noise chance(seed);
  Signal out = render_noise(
      frames, seed + 1, FilterKind::kHighpass, 0.7, [](double) { return 2500.0; },
      [&](double t) { return t < start ? 0.0 : 0.08 * decay(t - start, fade); });
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    if (t < start) continue;
    const double rate = pops_per_second * decay(t - start, fade);
    // The draw is moved from -1..1 to 0..1 and compared with the chance of a pop in this one
    // frame. At 60 pops a second that is 60 / 48000 = 0.00125, and it shrinks as the rate decays.
    if ((chance.next() + 1.0f) * 0.5f < rate / kEffectRate) {
      // Colour lands between 900 and 5900 Hz and strength between 0.3 and 0.9. Both are drawn only
      // when a pop happens, so adding or reordering draws changes every later pop for the same
      // seed.
      const double colour = 900.0 + 2500.0 * (chance.next() + 1.0);
      const double strength = 0.3 + 0.3 * (chance.next() + 1.0);
      // Adding the frame index to the seed gives each pop its own noise. Its envelope runs on u,
      // the time since the pop began, not since the effect began.
      const Signal pop = render_noise(
          frames_of(0.006), seed + static_cast<uint32_t>(i), FilterKind::kBandpass, 2.0,
          [&](double) { return colour; }, [&](double u) { return strength * decay(u, 0.0015); });
      mix_into(out, pop, i, 1.0f);
    }
  }
  return out;
}

}  // namespace

StereoSignal sliding_bomb_stops(size_t frames) { return place(thud(frames, 150.0, 0.018, 11), 0.0f); }

StereoSignal bomb_dropped(size_t frames) {
  Signal plonk = thud(frames, 240.0, 0.03, 12);
  // The ring sits at 480 Hz, an octave above the 240 Hz where the thud starts.
  const Signal ring = render_tone(
      frames, Wave::kTriangle, [](double) { return 480.0; }, [](double t) { return 0.15 * decay(t, 0.02); });
  mix_into(plonk, ring, 0);
  return place(plonk, 0.0f);
}

StereoSignal bomb_pushed(size_t frames) {
  Signal swish = render_noise(
      frames, 13, FilterKind::kBandpass, 1.5, [](double t) { return glide(t, 0.09, 500.0, 3500.0); },
      [](double t) { return attack_decay(t, 0.015, 0.035); });
  mix_into(swish, thud(frames, 130.0, 0.02, 14), 0, 0.6f);
  return place(swish, 0.0f);
}

StereoSignal tri_bomb_line(size_t frames) {
  Signal line = render_noise(
      frames, 15, FilterKind::kBandpass, 1.2, [](double t) { return glide(t, 0.35, 400.0, 2400.0); },
      [](double t) { return 0.25 * attack_decay(t, 0.12, 0.12); });
  // The pitches stand as 4:5:6, a major triad, so the three thuds climb like a broken chord.
  const double pitches[3] = {200.0, 250.0, 300.0};
  for (int i = 0; i < 3; ++i) {
    const size_t at = frames_of(0.09 * i);
    // Each thud is made only as long as the frames left after its start. The subtraction is
    // unsigned, so `at` must not pass `frames`: the last start, 0.18 s, is frame 8640 of this
    // effect's 24368.
    mix_into(line, thud(frames - at, pitches[i], 0.035, 16 + static_cast<uint32_t>(i)), at, 0.9f);
  }
  return place(line, 0.0f);
}

StereoSignal explosion(size_t frames) {
  StereoSignal out;
  // A different noise on each side makes the blast wide.
  const uint32_t seeds[2] = {21, 22};
  Signal* sides[2] = {&out.left, &out.right};
  // Rendered once and mixed into both sides, so the low boom is the same left and right and only
  // the noise differs.
  const Signal body = render_tone(
      frames, Wave::kSine, [](double t) { return glide(t, 0.45, 85.0, 32.0); },
      [](double t) { return attack_decay(t, 0.004, 0.22); });
  for (int side = 0; side < 2; ++side) {
    // The level adds a fast decay for the blow and a weaker, slower one for the rolling tail,
    // while the filter closes from 6000 towards 250 Hz.
    Signal blast = render_noise(
        frames, seeds[side], FilterKind::kLowpass, 0.9, [](double t) { return glide(t, 0.7, 6000.0, 250.0); },
        [](double t) { return attack_decay(t, 0.002, 0.16) * 0.8 + 0.2 * decay(t, 0.45); });
    mix_into(blast, body, 0, 1.1f);
    mix_into(blast, crackle(frames, seeds[side] * 7, 0.05, 60.0, 0.15), 0, 0.8f);
    *sides[side] = std::move(blast);
  }
  return out;
}

StereoSignal bonus_burns(size_t frames) {
  // An impact for a wall that lands, then the bonus (or the rubble) burning.
  Signal burn = thud(frames, 110.0, 0.08, 31);
  const Signal rumble = render_noise(
      frames, 32, FilterKind::kBandpass, 0.8, [](double t) { return glide(t, 0.4, 1200.0, 400.0); },
      [](double t) { return 0.6 * attack_decay(t, 0.003, 0.12); });
  mix_into(burn, rumble, 0);
  StereoSignal out = place(burn, 0.0f);
  // The impact and rumble are already placed in the centre; the crackle is added to each side
  // afterwards with its own seed, so only the fire spreads out. Its fade of 0.7, against 0.15 in
  // the explosion, keeps the pops coming for longer.
  mix_into(out.left, crackle(frames, 33, 0.03, 45.0, 0.7), 0, 1.0f);
  mix_into(out.right, crackle(frames, 34, 0.03, 45.0, 0.7), 0, 1.0f);
  return out;
}

}  // namespace sounds
