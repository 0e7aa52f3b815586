// The 21 sound effects: their embedded PCM blocks (`wave`), the state of
// each (frames still to play, retrigger counter and gap) and their mixing
// into the frame's samples. Front end's thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effect_list.h"

namespace blastra {

struct EffectBlock {
  const int16_t* pcm;  // interleaved left and right, 48000 Hz
  uint32_t frames;     // stereo frames
};

// The effect table; null `pcm` would mark an id without sound (none here).
extern const EffectBlock wave[kEffectCount];

// Every effect silent, every retrigger counter 0 and every gap 5 frames.
void sound_effects_reset();

// The frames an engine event must wait after one that started effect `id`.
void set_retrigger_gap(uint32_t id, uint32_t gap);

// Plays effect `id` from its beginning, also when it was still playing.
void restart_effect(uint32_t id);

// Starts the effect of an engine sound event unless an event of the same
// id started it fewer than its gap frames ago (then the event is dropped).
// An id without PCM logs "Wrong sample id %d or NULL.\n".
void start_event_effect(uint32_t id);

// One frame passes for the retrigger counters.
void count_down_retriggers();

// Adds the next `frames` stereo frames of every playing effect into `out`,
// each sample times `volume` percent (truncated toward zero) and the sum
// held to the 16-bit range; the effects move on by what they gave.
void mix_effects(int16_t* out, uint32_t frames, int volume);

// out[i] := out[i] + volume * pcm[i] / 100 (truncated toward zero), held
// to -32768..32767, for `samples` values.
void add_effect_samples(int16_t* out, const int16_t* pcm, size_t samples, int volume);

// Frames effect `id` still has to play.
uint64_t effect_remaining(uint32_t id);

}  // namespace blastra
