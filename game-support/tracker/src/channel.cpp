/*
 * Turns a channel's pattern cells into the frequency, amplitude and stereo position of its sound.
 * A trigger reads the current cell and sets instrument, sample, volume and period; the
 * calculations combine these with the vibrato, tremolo and arpeggio offsets, and the envelope
 * update moves the envelopes on by one tick. All state lives in the channel, which reaches the
 * module and the global volume through its owner. Auto vibrato adds to the vibrato offset, so it
 * must run before the frequency calculation that is to include it.
 */
#include "channel.h"

#include <algorithm>
#include <cstring>

#include "tracker/fixed_point.h"

namespace {

// Half a sine period, peak 255.
constexpr int16_t kSineTable[32] = {
    0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
    255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24,
};

constexpr int32_t kKeyOff = 97;
// Period of tone 0 with linear periods, where a semitone is 64 units.
constexpr int32_t kLinearPeriodBase = 7744;
// Period of tone 0 in the other mode, where 768 tone units, an octave, halve the period.
constexpr int32_t kAmigaPeriodBase = 29021;

// The instrument's sample for key; a key map entry naming no sample of the
// instrument plays the module's silent sample.
sample* sample_for_key(const channel* ch, const instrument* ins, int32_t key) {
    // The map has 97 entries, so callers must pass a key of 0 to 96.
    const int32_t index = ins->key_to_sample[key];
    if (index < 0 || index >= ins->num_samples) {
        return &ch->owner->mod->instruments[0].samples[0];
    }
    return &ins->samples[index];
}

// Either column can request the slide. The trigger then only sets a new target period, and the
// sounding note keeps its sample and position.
bool is_tone_portamento(const note& n) {
    return n.volume >= 0xF0 || n.effect == 0x03 || n.effect == 0x05 || n.effect == 0x87 || n.effect == 0x8C;
}

// The high four bits select the command and the low four are its argument. Values without a case
// here leave the channel unchanged.
void apply_volume_column(channel* ch, int32_t v) {
    const int32_t low = v & 15;
    switch (v & 0xF0) {
    case 0x80:
        ch->volume = std::max(ch->volume - low, 0);
        break;
    case 0x90:
        ch->volume = std::min(ch->volume + low, 64);
        break;
    case 0xA0:
        // A zero argument keeps the value from an earlier cell, here and in the other tests of
        // low.
        if (low) {
            ch->vibrato_speed = low;
        }
        break;
    case 0xB0:
        if (low) {
            ch->vibrato_depth = low;
        }
        ch->vibrato_offset = channel_waveform(ch, ch->vibrato_type, ch->vibrato_phase) * ch->vibrato_depth >> 5;
        break;
    case 0xC0:
        // Spreads 0..15 over the full range, as 15 * 17 = 255.
        ch->panning = low * 17;
        break;
    case 0xF0:
        if (low) {
            ch->tone_porta_param = low;
        }
        break;
    default:
        if (v >= 0x10 && v < 0x60) {
            // 0x10 to 0x50 set the volume directly: 0x30 gives 32, and 0x50 to 0x5F give 64.
            ch->volume = v < 0x50 ? v - 0x10 : 64;
        }
        break;
    }
}

// Restarts volume, envelopes and fade-out but leaves period and play position alone, so an
// instrument number without a note refreshes the sounding note.
void start_instrument(channel* ch, int32_t index, int32_t key) {
    ch->ins = &ch->owner->mod->instruments[index];
    sample* sam = sample_for_key(ch, ch->ins, key < kKeyOff ? key : 0);
    // The cap precedes the mask because 64 & 63 would be 0.
    ch->volume = sam->volume >= 64 ? 64 : sam->volume & 63;
    if (sam->panning > 0) {
        ch->panning = (sam->panning - 1) & 255;
    }
    // While a period is set, a looped sample replaces the current one at once; a sample without a
    // loop waits for a note.
    if (ch->period > 0 && sam->loop_length > 1) {
        ch->sam = sam;
    }
    ch->sample_offset = 0;
    ch->vol_env_tick = 0;
    ch->pan_env_tick = 0;
    ch->fadeout_volume = 32768;
    ch->key_on = 1;
}

int32_t period_of_tone(const channel* ch, int32_t tone) {
    if (ch->owner->mod->linear_periods) {
        return kLinearPeriodBase - tone;
    }
    // Key 49 without tuning is tone 3136, about 4.08 octaves, which gives a period of about 1712;
    // the linear formula above gives 4608.
    return (exp_2((tone * 32768) / -768) * kAmigaPeriodBase) >> 15;
}

// Interpolates linearly between points: from (0, 0) to (8, 64), tick 4 gives 32. From the last
// point on, its value holds.
int32_t envelope_value(const envelope* env, int32_t tick) {
    const int32_t last = env->num_points - 1;
    if (tick >= env->points_tick[last]) {
        return env->points_ampl[last];
    }
    int32_t i = 0;
    // Finds the last point at or before tick. The final point is left out, so i + 1 stays within
    // the array.
    for (int32_t j = 1; j < last; ++j) {
        if (env->points_tick[j] <= tick) {
            i = j;
        }
    }
    const int64_t dx = env->points_tick[i + 1] - env->points_tick[i];
    const int64_t dy = env->points_ampl[i + 1] - env->points_ampl[i];
    // Two points may share a tick; a zero slope then avoids dividing by zero.
    const int64_t slope = dx > 0 ? (dy << 24) / dx : 0;
    const int64_t value = env->points_ampl[i] + ((slope * (tick - env->points_tick[i])) >> 24);
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 64));
}

int32_t envelope_next_tick(const envelope* env, int32_t tick, int32_t key_on) {
    ++tick;
    if (env->looped && tick >= env->loop_end_tick) {
        tick = env->loop_start_tick;
    }
    // Tested after the loop so that a held key cannot pass the sustain point; once the key is
    // released, the tick runs on.
    if (env->sustain && key_on && tick >= env->sustain_tick) {
        tick = env->sustain_tick;
    }
    return tick;
}

}  // namespace

void channel_init(channel* ch, replay* owner, int32_t number) {
    std::memset(ch, 0, sizeof *ch);
    ch->owner = owner;
    ch->number = number;
    ch->panning = owner->mod->default_panning[number];
    ch->ins = &owner->mod->instruments[0];
    ch->sam = &ch->ins->samples[0];
    // A different seed per channel keeps their random waveforms from moving in step.
    ch->random_seed = (number + 1) * 11259375;
}

// A cycle has 64 phase steps, and only the low two bits of type count. The random form ignores
// phase and changes the seed on each call, so an extra call alters later values.
int32_t channel_waveform(channel* ch, int32_t type, int32_t phase) {
    switch (type & 3) {
    case 0: {
        const int32_t value = kSineTable[phase & 31];
        return (phase & 32) ? -value : value;
    }
    case 1:
        // Falls by 8 per step: -1 at phase 0, -249 at 31, then a jump to 255 at 32.
        return 255 - ((phase + 32) & 63) * 8;
    case 2:
        return (phase & 32) ? 255 : -255;
    default: {
        const int32_t value = (ch->random_seed >> 20) - 255;
        // In unsigned arithmetic: the 29-bit seed times 65 passes 2^31.
        ch->random_seed = static_cast<int32_t>((static_cast<uint32_t>(ch->random_seed) * 65u + 17u) & 0x1FFFFFFFu);
        return value;
    }
    }
}

// The order matters: the instrument sets its default volume and clears the sample offset, then the
// offset effect and the volume column override them, and only then is the note started.
void channel_trigger(channel* ch) {
    const note& n = ch->current;
    const module* mod = ch->owner->mod;
    if (n.instrument > 0 && n.instrument <= mod->num_instruments) {
        start_instrument(ch, n.instrument, n.key);
    }
    if (n.effect == 0x09 || n.effect == 0x8F) {
        if (n.param) {
            ch->offset_param = n.param;
        }
        // Counts in units of 256 frames, so 0x10 starts at frame 4096; a zero parameter reuses the
        // last offset.
        ch->sample_offset = ch->offset_param << 8;
    }
    apply_volume_column(ch, n.volume);
    if (n.key == 0) {
        return;
    }
    if (n.key >= kKeyOff) {
        ch->key_on = 0;
        return;
    }
    const bool portamento = is_tone_portamento(n);
    if (!portamento) {
        ch->sam = sample_for_key(ch, ch->ins, n.key);
    }
    // These effects replace the sample's own tuning for this note: 0 gives -128, 8 gives 0 and 15
    // gives 112.
    const int32_t fine_tune = (n.effect == 0x75 || n.effect == 0xF2) ? (n.param & 15) * 16 - 128 : ch->sam->fine_tune;
    const int32_t key = std::clamp(n.key + ch->sam->rel_note, 1, 120);
    // Tones have 64 steps per semitone but fine tuning has 128, hence the halving.
    const int32_t tone = key * 64 + (fine_tune >> 1);
    const int32_t period = period_of_tone(ch, tone);
    ch->porta_target = period;
    if (portamento) {
        return;
    }
    ch->period = period;
    ch->sample_index = ch->sample_offset;
    ch->sample_fraction = 0;
    // Waveform types from 4 up carry their phase over from note to note.
    if (ch->vibrato_type < 4) {
        ch->vibrato_phase = 0;
    }
    if (ch->tremolo_type < 4) {
        ch->tremolo_phase = 0;
    }
    ch->auto_vibrato_count = 0;
    ch->retrig_count = 0;
}

void channel_auto_vibrato(channel* ch) {
    const instrument* ins = ch->ins;
    int32_t depth = ins->vib_depth & 127;
    if (depth == 0) {
        return;
    }
    const int32_t sweep = ins->vib_sweep & 127;
    const int32_t rate = ins->vib_rate & 127;
    const int32_t count = ch->auto_vibrato_count;
    // Fades the vibrato in: depth 8 with sweep 16 is 2 at count 4. A sweep of 0 never gets here,
    // so the division is defined.
    if (count < sweep) {
        depth = depth * count / sweep;
    }
    // The phase moves by a quarter of rate per tick: rate 8 completes the 64 steps in 32 ticks.
    // The 64-bit product allows for a long-held note.
    const auto phase = static_cast<int32_t>(((static_cast<int64_t>(count) * rate) >> 2) & 63);
    int32_t wave;
    switch (ins->vib_type) {
    case 1:
    case 254:
        wave = channel_waveform(ch, 2, phase);
        break;
    case 2:
        wave = ((phase + 32) & 63) * 8 - 255;
        break;
    case 3:
    case 253:
        wave = channel_waveform(ch, 1, phase);
        break;
    case 4:
    case 255:
        wave = channel_waveform(ch, 3, phase);
        break;
    default:
        wave = channel_waveform(ch, 0, phase);
        break;
    }
    ch->vibrato_offset += depth * wave >> 8;
    ++ch->auto_vibrato_count;
}

void channel_calculate_freq(channel* ch) {
    const module* mod = ch->owner->mod;
    int32_t period = ch->period + ch->vibrato_offset;
    if (mod->linear_periods) {
        period -= ch->arpeggio_offset * 64;
        // Period 4608 gives tone 0 and so about c2_rate. Periods out of range get -131072, four
        // octaves lower, the same as period 7680.
        const int32_t tone = (period >= 28 && period <= 7680) ? (150994944 - period * 32768) / 768 : -131072;
        ch->frequency = ((mod->c2_rate >> 4) * exp_2(tone)) >> 11;
        return;
    }
    // Capping the period first keeps the product within 32 bits, at about 951 million. An arpeggio
    // offset of 12 halves the period.
    int32_t scaled = (std::min(period, kAmigaPeriodBase) * 32768) / exp_2((ch->arpeggio_offset * 32768) / 12);
    if (scaled < 28) {
        // Very small, zero and negative periods become the longest one, which also keeps the
        // divisor below from being zero.
        scaled = kAmigaPeriodBase;
    }
    ch->frequency = mod->c2_rate * 1712 / scaled;
}

void channel_calculate_ampl(channel* ch) {
    const instrument* ins = ch->ins;
    // Without a volume envelope, a key off silences the channel at once.
    int32_t env_volume = ch->key_on ? 64 : 0;
    if (ins->vol_env.enabled) {
        env_volume = envelope_value(&ins->vol_env, ch->vol_env_tick);
    }
    const int32_t volume = std::clamp(ch->volume + ch->tremolo_offset, 0, 64);
    const int32_t gain = ch->owner->mod->gain;
    // With volume, envelope and global volume at 64 and no fade-out, the result is gain * 256.
    ch->amplitude = (ch->owner->global_volume * env_volume * ((gain * volume * ch->fadeout_volume) >> 13)) >> 12;
    int32_t env_panning = 0;
    if (ins->pan_env.enabled) {
        env_panning = envelope_value(&ins->pan_env, ch->pan_env_tick) - 32;
    }
    // The distance to the nearer side limits the swing: panning 200 has range 55 and moves between
    // 145 and 255.
    const int32_t range = ch->panning < 128 ? ch->panning : 255 - ch->panning;
    ch->stereo_position = ch->panning + ((range * env_panning) >> 5);
}

void channel_update_envelopes(channel* ch) {
    const instrument* ins = ch->ins;
    if (ins->vol_env.enabled) {
        // Fade-out needs an enabled volume envelope and a released key; a vol_fadeout of 1024
        // takes 32768 to zero in 32 ticks.
        if (!ch->key_on) {
            ch->fadeout_volume = std::max(ch->fadeout_volume - ins->vol_fadeout, 0);
        }
        ch->vol_env_tick = envelope_next_tick(&ins->vol_env, ch->vol_env_tick, ch->key_on);
    }
    if (ins->pan_env.enabled) {
        ch->pan_env_tick = envelope_next_tick(&ins->pan_env, ch->pan_env_tick, ch->key_on);
    }
}
