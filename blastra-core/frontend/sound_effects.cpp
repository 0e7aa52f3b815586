/*
 * Keeps a count of unplayed frames for each effect and adds the playing ones into an output
 * buffer. Starting an effect only sets that count to the full length, and mix_effects works out
 * the read position from it. restart_effect starts unconditionally, while start_event_effect obeys
 * the retrigger counters, which count_down_retriggers has to lower once a frame.
 * sound_effects_reset must come first, since it sets the default gaps.
 */
#include "sound_effects.h"

#include <algorithm>

#include "core_log.h"
#include "sound_data.h"

namespace blastra {
namespace {

constexpr uint32_t kDefaultGap = 5;

// Two units meet here: remaining counts stereo frames of sound, the retrigger fields count calls
// of count_down_retriggers.
struct EffectState {
  uint64_t remaining;
  uint32_t retrigger_counter;
  uint32_t retrigger_gap;
};

EffectState effects[kEffectCount];

int16_t saturate(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

const EffectBlock wave[kEffectCount] = {
    {wav0_data, kEffectLengths[0]},   {wav1_data, kEffectLengths[1]},   {wav2_data, kEffectLengths[2]},
    {wav3_data, kEffectLengths[3]},   {wav4_data, kEffectLengths[4]},   {wav5_data, kEffectLengths[5]},
    {wav6_data, kEffectLengths[6]},   {wav7_data, kEffectLengths[7]},   {wav8_data, kEffectLengths[8]},
    {wav9_data, kEffectLengths[9]},   {wav10_data, kEffectLengths[10]}, {wav11_data, kEffectLengths[11]},
    {wav12_data, kEffectLengths[12]}, {wav13_data, kEffectLengths[13]}, {wav14_data, kEffectLengths[14]},
    {wav15_data, kEffectLengths[15]}, {wav16_data, kEffectLengths[16]}, {wav17_data, kEffectLengths[17]},
    {wav18_data, kEffectLengths[18]}, {wav19_data, kEffectLengths[19]}, {wav20_data, kEffectLengths[20]},
};

void sound_effects_reset() {
  for (EffectState& effect : effects) effect = {0, 0, kDefaultGap};
}

// The id must be below kEffectCount. A counter already running keeps its value; the new gap
// applies from the next start.
void set_retrigger_gap(uint32_t id, uint32_t gap) { effects[id].retrigger_gap = gap; }

void restart_effect(uint32_t id) { effects[id].remaining = wave[id].frames; }

void start_event_effect(uint32_t id) {
  // The range test comes first so that the table is not read with a bad id.
  if (id >= kEffectCount || wave[id].pcm == nullptr) {
    log_cb()(RETRO_LOG_ERROR, "Wrong sample id %d or NULL.\n", static_cast<int>(id));
    return;
  }
  EffectState& effect = effects[id];
  // With a gap of 5 the counter reaches 0 after five countdowns, and the next event then starts
  // the effect again. A gap of 0 drops nothing.
  if (effect.retrigger_counter != 0) return;
  effect.remaining = wave[id].frames;
  effect.retrigger_counter = effect.retrigger_gap;
}

void count_down_retriggers() {
  for (EffectState& effect : effects)
    if (effect.retrigger_counter != 0) --effect.retrigger_counter;
}

void mix_effects(int16_t* out, uint32_t frames, int volume) {
  for (uint32_t id = 0; id < kEffectCount; ++id) {
    EffectState& effect = effects[id];
    if (effect.remaining == 0) continue;
    const uint64_t count = std::min<uint64_t>(effect.remaining, frames);
    // An effect of 1000 frames with 400 remaining has played 600, so reading resumes at sample 2 *
    // 600 = 1200.
    add_effect_samples(out, wave[id].pcm + 2 * (wave[id].frames - effect.remaining), static_cast<size_t>(2 * count),
                       volume);
    effect.remaining -= count;
  }
}

void add_effect_samples(int16_t* out, const int16_t* pcm, size_t samples, int volume) {
  // The sum is formed in int and clamped afterwards: 30000 + 50 * 10000 / 100 = 35000 is stored as
  // 32767. Clamping happens after each effect, not once for the whole mix.
  for (size_t i = 0; i < samples; ++i) out[i] = saturate(out[i] + volume * pcm[i] / 100);
}

uint64_t effect_remaining(uint32_t id) { return effects[id].remaining; }

}  // namespace blastra
