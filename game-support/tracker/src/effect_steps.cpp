/*
 * Changes a channel's period, volume, offsets and sample position for the row and tick code in
 * channel_effects.cpp. The steps take their settings from parameters stored in the channel, which
 * is how an effect with parameter 0 can go on with its earlier setting. Slides clamp their result
 * before returning, so period stays within 0..kMaxPeriod and volume within 0..64. The retrigger
 * and tremor steps share retrig_count, which the callers raise once a tick before the effects run.
 */
#include "effect_steps.h"

#include <algorithm>

#include "channel.h"

void set_if_nonzero(int32_t* stored, int32_t param) {
    if (param) {
        *stored = param;
    }
}

// The high nibble selects the form: 0xF2 takes 8 off the period once, 0xE2 takes off 2 once, and
// 0x12 takes off 72 on every later tick.
void portamento_up(channel* ch, int32_t p, bool first_tick) {
    if ((p & 0xF0) == 0xF0) {
        if (first_tick) {
            ch->period -= (p & 15) * 4;
        }
    } else if ((p & 0xF0) == 0xE0) {
        if (first_tick) {
            ch->period -= p & 15;
        }
    } else if (!first_tick) {
        ch->period -= p * 4;
    }
    ch->period = std::max(ch->period, 0);
}

void portamento_down(channel* ch, int32_t p, bool first_tick) {
    if (ch->period < 1) {
        return;
    }
    if ((p & 0xF0) == 0xF0) {
        if (first_tick) {
            ch->period += (p & 15) * 4;
        }
    } else if ((p & 0xF0) == 0xE0) {
        if (first_tick) {
            ch->period += p & 15;
        }
    } else if (!first_tick) {
        ch->period += p * 4;
    }
    ch->period = std::min(ch->period, kMaxPeriod);
}

void tone_portamento(channel* ch) {
    if (ch->period < 1) {
        return;
    }
    // One unit of the parameter is 4 period units. The min and max below stop the slide exactly on
    // the target, however large the step.
    const int32_t speed = ch->tone_porta_param * 4;
    if (ch->period < ch->porta_target) {
        ch->period = std::min(ch->period + speed, ch->porta_target);
    } else {
        ch->period = std::max(ch->period - speed, ch->porta_target);
    }
}

void vibrato(channel* ch, bool step, int32_t shift) {
    if (step) {
        ch->vibrato_phase = (ch->vibrato_phase + ch->vibrato_speed) & 63;
    }
    // The multiplication comes before the shift. At depth 15 the wave's peak of 255 gives 3825,
    // which is 119 with shift 5 and 29 with shift 7.
    ch->vibrato_offset = channel_waveform(ch, ch->vibrato_type, ch->vibrato_phase) * ch->vibrato_depth >> shift;
}

void tremolo(channel* ch, bool step) {
    if (step) {
        ch->tremolo_phase = (ch->tremolo_phase + ch->tremolo_speed) & 63;
    }
    ch->tremolo_offset = channel_waveform(ch, ch->tremolo_type, ch->tremolo_phase) * ch->tremolo_depth >> 6;
}

// Each nibble is stored only if it is not 0, so either setting can change alone: 0x40 sets the
// first to 4 and keeps the second.
void set_speed_and_depth(int32_t x, int32_t* speed, int32_t* depth) {
    if (x > 15) {
        *speed = x >> 4;
    }
    if (x & 15) {
        *depth = x & 15;
    }
}

void volume_slide(channel* ch, bool first_tick) {
    const int32_t up = ch->vol_slide_param >> 4;
    const int32_t down = ch->vol_slide_param & 15;
    // 0x3F is a fine slide of +3 and 0xF3 one of -3. 0x0F and 0xF0 fail both tests and are regular
    // slides by 15; 0xFF meets this test first and goes up.
    if (down == 15 && up > 0) {
        if (first_tick) {
            ch->volume += up;
        }
    } else if (up == 15 && down > 0) {
        if (first_tick) {
            ch->volume -= down;
        }
    } else if (!first_tick || ch->owner->mod->fast_vol_slides) {
        ch->volume += up - down;
    }
    ch->volume = std::clamp(ch->volume, 0, 64);
}

// Restarts the sample once retrig_ticks ticks have been counted. Volume changes 0 and 8 leave the
// volume alone, and the final clamp covers the rest.
void retrigger_with_volume(channel* ch) {
    if (ch->retrig_count < ch->retrig_ticks) {
        return;
    }
    ch->sample_index = 0;
    ch->sample_fraction = 0;
    ch->retrig_count = 0;
    int32_t& v = ch->volume;
    switch (ch->retrig_volume) {
    case 1: v -= 1; break;
    case 2: v -= 2; break;
    case 3: v -= 4; break;
    case 4: v -= 8; break;
    case 5: v -= 16; break;
    case 6: v = v * 2 / 3; break;
    case 7: v /= 2; break;
    case 9: v += 1; break;
    case 10: v += 2; break;
    case 11: v += 4; break;
    case 12: v += 8; break;
    case 13: v += 16; break;
    case 14: v = v * 3 / 2; break;
    case 15: v *= 2; break;
    default: break;
    }
    v = std::clamp(v, 0, 64);
}

void tremor(channel* ch) {
    // With 3 ticks on and 2 off, counts 1 and 2 sound, 3 and 4 are silenced, and 5 sounds again
    // and restarts the count.
    if (ch->retrig_count >= ch->tremor_on_ticks) {
        ch->tremolo_offset = -64;
    }
    if (ch->retrig_count >= ch->tremor_on_ticks + ch->tremor_off_ticks) {
        ch->tremolo_offset = 0;
        ch->retrig_count = 0;
    }
}

void extra_fine_portamento(channel* ch) {
    const int32_t p = ch->extra_fine_porta_param;
    if ((p >> 4) == 1) {
        ch->period = std::max(ch->period - (p & 15), 0);
    } else if ((p >> 4) == 2 && ch->period >= 1) {
        ch->period = std::min(ch->period + (p & 15), kMaxPeriod);
    }
}
