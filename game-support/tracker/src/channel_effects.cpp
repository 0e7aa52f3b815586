// The effects of the three formats, applied on the first tick of a row
// (row processing) and on the later ticks. MOD and XM effects keep their
// numbers 0x00..0x3F (E sub-effects become 0x70 + x), S3M letters are
// 0x80 + letter (S sub-effects become 0xF0 + x).
#include <algorithm>

#include "channel.h"
#include "effect_steps.h"

namespace {

// Runs after channel_row has triggered the note, so it works on the state the new note leaves.
// Where a case goes through set_if_nonzero, a parameter of 0 keeps the stored value, and
// later_tick_effect reads that stored value rather than x.
void first_tick_effect(channel* ch) {
    const int32_t x = ch->current.param;
    replay* rep = ch->owner;
    switch (ch->current.effect) {
    case 0x01: case 0x86:
        set_if_nonzero(&ch->porta_up_param, x);
        portamento_up(ch, ch->porta_up_param, true);
        break;
    case 0x02: case 0x85:
        set_if_nonzero(&ch->porta_down_param, x);
        portamento_down(ch, ch->porta_down_param, true);
        break;
    // Only the speed is stored on this tick; the slide itself is made by later_tick_effect.
    case 0x03: case 0x87:
        set_if_nonzero(&ch->tone_porta_param, x);
        break;
    case 0x04: case 0x88:
        set_speed_and_depth(x, &ch->vibrato_speed, &ch->vibrato_depth);
        vibrato(ch, false, 5);
        break;
    case 0x05: case 0x8C:
        set_if_nonzero(&ch->vol_slide_param, x);
        volume_slide(ch, true);
        break;
    case 0x06: case 0x8B:
        vibrato(ch, false, 5);
        set_if_nonzero(&ch->vol_slide_param, x);
        volume_slide(ch, true);
        break;
    case 0x07: case 0x92:
        set_speed_and_depth(x, &ch->tremolo_speed, &ch->tremolo_depth);
        tremolo(ch, false);
        break;
    case 0x08: ch->panning = x; break;
    case 0x0A: case 0x84:
        set_if_nonzero(&ch->vol_slide_param, x);
        volume_slide(ch, true);
        break;
    case 0x0C: ch->volume = std::min(x, 64); break;
    case 0x10: case 0x96: rep->global_volume = std::min(x, 64); break;
    case 0x11: set_if_nonzero(&ch->gvol_slide_param, x); break;
    case 0x14: ch->key_on = 0; break;
    case 0x15:
        ch->vol_env_tick = x;
        ch->pan_env_tick = x;
        break;
    case 0x19: set_if_nonzero(&ch->pan_slide_param, x); break;
    // The high nibble selects the volume change and the low one the interval: 0x93 stores volume
    // change 9 and 3 ticks.
    case 0x1B: case 0x91:
        set_speed_and_depth(x, &ch->retrig_volume, &ch->retrig_ticks);
        retrigger_with_volume(ch);
        break;
    case 0x1D: case 0x89:
        set_speed_and_depth(x, &ch->tremor_on_ticks, &ch->tremor_off_ticks);
        tremor(ch);
        break;
    case 0x21:
        set_if_nonzero(&ch->extra_fine_porta_param, x);
        extra_fine_portamento(ch);
        break;
    case 0x71:
        set_if_nonzero(&ch->fine_porta_up_param, x);
        ch->period = std::max(ch->period - (ch->fine_porta_up_param & 15) * 4, 0);
        break;
    case 0x72:
        set_if_nonzero(&ch->fine_porta_down_param, x);
        // A period of 0 must stay 0, as in portamento_down; adding to it would turn it into a real
        // period.
        if (ch->period >= 1) {
            ch->period = std::min(ch->period + (ch->fine_porta_down_param & 15) * 4, kMaxPeriod);
        }
        break;
    case 0x74: case 0xF3:
        if (x < 8) {
            ch->vibrato_type = x;
        }
        break;
    case 0x77: case 0xF4:
        if (x < 8) {
            ch->tremolo_type = x;
        }
        break;
    case 0x7A:
        set_if_nonzero(&ch->fine_vol_up_param, x);
        ch->volume = std::min(ch->volume + ch->fine_vol_up_param, 64);
        break;
    case 0x7B:
        set_if_nonzero(&ch->fine_vol_down_param, x);
        ch->volume = std::max(ch->volume - ch->fine_vol_down_param, 0);
        break;
    case 0x7C: case 0xFC:
        // Only a cut at tick 0 acts now. Any other x waits until effect_count reaches it in
        // later_tick_effect.
        if (x == 0) {
            ch->volume = 0;
        }
        break;
    case 0x8A: set_if_nonzero(&ch->arpeggio_param, x); break;
    case 0x95:
        set_speed_and_depth(x, &ch->vibrato_speed, &ch->vibrato_depth);
        vibrato(ch, false, 7);
        break;
    // channel_row has left only a nibble in x, and 17 spreads 0..15 over the full 0..255: 8 gives
    // 136 and 15 gives 255.
    case 0xF8: ch->panning = x * 17; break;
    default: break;
    }
}

// Parameter 0 marks the loop's first row; any other x jumps back to it x times. With x = 2 the
// count is set to 2 and the first two visits jump, leaving 1 and then 0; the third visit does not
// jump and leaves -1, which means that no loop is running.
void pattern_loop(channel* ch, int32_t x) {
    replay* rep = ch->owner;
    if (x == 0) {
        ch->loop_row = rep->row;
        return;
    }
    // A loop start at or after this row leaves nothing to repeat, and a jump already requested in
    // this row wins over the loop.
    if (ch->loop_row >= rep->row || rep->break_pos >= 0) {
        return;
    }
    if (rep->loop_count < 0) {
        rep->loop_count = x;
        rep->loop_channel = ch->number;
    }
    // The count is shared by the whole replay, so only the channel that started the loop may count
    // it down or jump.
    if (rep->loop_channel == ch->number) {
        if (rep->loop_count == 0) {
            // Moving the start past this row makes the test above reject this command if the row
            // is met again, so a finished loop does not start anew.
            ch->loop_row = rep->row + 1;
        } else {
            rep->next_row = ch->loop_row;
        }
        --rep->loop_count;
    }
}

// Changes the replay's position and timing rather than the channel. Jumps and breaks are ignored
// while a pattern loop is running, that is, while loop_count is 0 or more.
void sequencing_effect(channel* ch) {
    const int32_t x = ch->current.param;
    replay* rep = ch->owner;
    switch (ch->current.effect) {
    case 0x0B: case 0x82:
        if (rep->loop_count < 0) {
            rep->break_pos = x;
            rep->next_row = 0;
        }
        break;
    case 0x0D: case 0x83:
        if (rep->loop_count < 0) {
            // A position that is already set is kept, so a jump and a break in one row combine
            // when the jump comes first. The row number is stored as two decimal digits: 0x32
            // means row 32, not 50.
            if (rep->break_pos < 0) {
                rep->break_pos = rep->sequence_pos + 1;
            }
            rep->next_row = (x >> 4) * 10 + (x & 15);
        }
        break;
    case 0x0F:
        if (x > 0 && x < 32) {
            rep->speed = x;
            rep->tick = x;
        } else if (x >= 32) {
            rep->tempo = x;
        }
        break;
    case 0x76: case 0xFB: pattern_loop(ch, x); break;
    // Stretches the row to x + 1 times its length: speed 6 with x = 2 sets 18 ticks.
    case 0x7E: case 0xFE: rep->tick = rep->speed * (x + 1); break;
    case 0x81:
        if (x > 0) {
            rep->speed = x;
            rep->tick = x;
        }
        break;
    case 0x94:
        if (x > 32) {
            rep->tempo = x;
        }
        break;
    default: break;
    }
}

// The high nibble selects the action and the low one its amount for each later tick: 0x65 takes 5
// off the volume every time. Vibrato and tone portamento use their stored settings here, not the
// low nibble.
void later_volume_column(channel* ch) {
    const int32_t v = ch->current.volume;
    const int32_t low = v & 15;
    switch (v & 0xF0) {
    case 0x60: ch->volume = std::max(ch->volume - low, 0); break;
    case 0x70: ch->volume = std::min(ch->volume + low, 64); break;
    case 0xB0: vibrato(ch, true, 5); break;
    case 0xD0: ch->panning = std::max(ch->panning - low, 0); break;
    case 0xE0: ch->panning = std::min(ch->panning + low, 255); break;
    case 0xF0: tone_portamento(ch); break;
    default: break;
    }
}

void later_tick_effect(channel* ch) {
    const int32_t x = ch->current.param;
    replay* rep = ch->owner;
    switch (ch->current.effect) {
    case 0x01: case 0x86: portamento_up(ch, ch->porta_up_param, false); break;
    case 0x02: case 0x85: portamento_down(ch, ch->porta_down_param, false); break;
    case 0x03: case 0x87: tone_portamento(ch); break;
    case 0x04: case 0x88: vibrato(ch, true, 5); break;
    case 0x05: case 0x8C:
        tone_portamento(ch);
        volume_slide(ch, false);
        break;
    case 0x06: case 0x8B:
        vibrato(ch, true, 5);
        volume_slide(ch, false);
        break;
    case 0x07: case 0x92: tremolo(ch, true); break;
    case 0x0A: case 0x84: volume_slide(ch, false); break;
    case 0x11: {
        // Both nibbles count, the high one up and the low one down: 0x35 changes the global volume
        // by -2 a tick.
        const int32_t p = ch->gvol_slide_param;
        rep->global_volume = std::clamp(rep->global_volume + (p >> 4) - (p & 15), 0, 64);
        break;
    }
    case 0x19: {
        const int32_t p = ch->pan_slide_param;
        ch->panning = std::clamp(ch->panning + (p >> 4) - (p & 15), 0, 255);
        break;
    }
    case 0x1B: case 0x91: retrigger_with_volume(ch); break;
    case 0x1D: case 0x89: tremor(ch); break;
    case 0x79:
        // channel_tick has already raised effect_count, so x = 3 restarts the sample on every
        // third later tick, and x = 0 on each of them.
        if (ch->effect_count >= x) {
            ch->effect_count = 0;
            ch->sample_index = 0;
            ch->sample_fraction = 0;
        }
        break;
    case 0x7C: case 0xFC:
        if (ch->effect_count == x) {
            ch->volume = 0;
        }
        break;
    case 0x7D: case 0xFD:
        // Only 0xFD can trigger here. For 0x7D, channel_tick starts the note itself and comes here
        // only once effect_count is past x.
        if (ch->effect_count == x) {
            channel_trigger(ch);
        }
        break;
    case 0x8A: {
        // Cycles through three pitches, starting from the offset 0 that channel_row sets:
        // parameter 0x47 gives 0, 4, 7, 0, 4, 7 on successive ticks. Resetting effect_count
        // restarts the cycle.
        const int32_t before = ch->effect_count - 1;
        if (before == 0) {
            ch->arpeggio_offset = ch->arpeggio_param >> 4;
        } else if (before == 1) {
            ch->arpeggio_offset = ch->arpeggio_param & 15;
        } else {
            ch->effect_count = 0;
            ch->arpeggio_offset = 0;
        }
        break;
    }
    case 0x95: vibrato(ch, true, 7); break;
    default: break;
    }
}

// Must follow the effects, so that frequency and amplitude are worked out from this tick's values.
// The envelopes are updated last, after both.
void per_tick_steps(channel* ch) {
    channel_auto_vibrato(ch);
    channel_calculate_freq(ch);
    channel_calculate_ampl(ch);
    channel_update_envelopes(ch);
}

}  // namespace

void channel_row(channel* ch, const note* cell) {
    // The effect is renumbered in a copy, so the pattern's own cell stays as loaded. For example,
    // 0x0E with 0xC3 becomes 0x7C with 3, and 0x93 with 0x82 becomes 0xF8 with 2.
    note n = *cell;
    if (n.effect == 0x93) {
        n.effect = static_cast<uint8_t>(0xF0 + (n.param >> 4));
        n.param &= 15;
    } else if (n.effect == 0x0E) {
        n.effect = static_cast<uint8_t>(0x70 + (n.param >> 4));
        n.param &= 15;
    } else if (n.effect == 0x00 && n.param > 0) {
        n.effect = 0x8A;
    }
    ch->current = n;
    // Unlike effect_count, this is not cleared for a new row, so retrigger and tremor intervals
    // run on across rows.
    ++ch->retrig_count;
    ch->effect_count = 0;
    ch->tremolo_offset = 0;
    ch->vibrato_offset = 0;
    ch->arpeggio_offset = 0;
    // A delay of 0 is no delay: the note is then triggered at once.
    const bool delayed = (n.effect == 0x7D || n.effect == 0xFD) && n.param > 0;
    if (!delayed) {
        channel_trigger(ch);
    }
    first_tick_effect(ch);
    per_tick_steps(ch);
    sequencing_effect(ch);
}

void channel_tick(channel* ch) {
    // Only the vibrato offset is cleared on each tick. The tremolo and arpeggio offsets hold until
    // an effect rewrites them or the next row clears them.
    ch->vibrato_offset = 0;
    const int32_t before = ch->effect_count++;
    ++ch->retrig_count;
    // While a 0x7D delay runs, the volume column and effect are held back. With parameter 3 the
    // note starts on the third later tick, and they resume on the tick after it.
    if (ch->current.effect == 0x7D && before < ch->current.param) {
        if (ch->effect_count == ch->current.param) {
            channel_trigger(ch);
        }
    } else {
        later_volume_column(ch);
        later_tick_effect(ch);
    }
    per_tick_steps(ch);
}
