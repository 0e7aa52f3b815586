// Channel-level operations of a replay: note start, waveforms, auto-vibrato,
// frequency, amplitude, envelopes, and the resampling of the channel's
// sample into the mix buffer.
#pragma once

#include <cstdint>

#include "replay_state.h"

// Resets every field, then gives the channel its owner, number, default
// panning, instrument 0 and random seed.
void channel_init(channel* ch, replay* owner, int32_t number);

// Applies the note held in ch->current.
void channel_trigger(channel* ch);

// Vibrato and tremolo wave, -255..255, by type & 3.
int32_t channel_waveform(channel* ch, int32_t type, int32_t phase);

void channel_auto_vibrato(channel* ch);
void channel_calculate_freq(channel* ch);
void channel_calculate_ampl(channel* ch);
void channel_update_envelopes(channel* ch);

// How channel_resample treats the words of mix_buf: adding to them, or
// replacing them all (for the first channel heard in a tick, which spares
// clearing the buffer first).
enum class MixMode { add, replace };

// Adds frames stereo frames of the channel's sound at twice sample_rate
// into mix_buf, or replaces them with it (0 past the end of a sample that
// does not loop), from its current play position, which it leaves
// unchanged.
void channel_resample(const channel* ch, int32_t* mix_buf, int32_t frames, int32_t sample_rate,
                      int32_t interpolation, MixMode mode);

// Moves the play position as if frames frames (at twice sample_rate) had
// been played.
void channel_advance(channel* ch, int32_t frames, int32_t sample_rate);

// Row and later-tick processing: effects, then the four per-tick steps.
void channel_row(channel* ch, const note* cell);
void channel_tick(channel* ch);
