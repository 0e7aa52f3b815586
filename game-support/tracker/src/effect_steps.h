// The steps several effects share (p is the effect's stored parameter).
// first_tick selects the row's first tick or a later tick: the fine forms
// act only on the first, the regular forms only on later ones.
#pragma once

#include <cstdint>

#include "replay_state.h"

constexpr int32_t kMaxPeriod = 65535;

void set_if_nonzero(int32_t* stored, int32_t param);
void portamento_up(channel* ch, int32_t p, bool first_tick);
void portamento_down(channel* ch, int32_t p, bool first_tick);
void tone_portamento(channel* ch);
// step advances the phase first; shift is 5, or 7 for fine vibrato.
void vibrato(channel* ch, bool step, int32_t shift);
void tremolo(channel* ch, bool step);
void set_speed_and_depth(int32_t x, int32_t* speed, int32_t* depth);
void volume_slide(channel* ch, bool first_tick);
void retrigger_with_volume(channel* ch);
void tremor(channel* ch);
void extra_fine_portamento(channel* ch);
