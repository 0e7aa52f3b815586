// The records behind a replay: the channel (one per pattern channel) and
// the replay itself. Shared by the replay's sources and its tests.
#pragma once

#include <cstdint>

#include "tracker/module.h"
#include "tracker/replay.h"

struct channel {
    replay* owner;
    instrument* ins;
    sample* sam;
    note current;
    int32_t number;
    int32_t key_on;
    int32_t random_seed;
    int32_t loop_row;
    int32_t sample_offset;
    int32_t sample_index;
    int32_t sample_fraction;  // 15 bits
    int32_t frequency;
    int32_t amplitude;
    int32_t stereo_position;
    int32_t volume;
    int32_t panning;
    int32_t fadeout_volume;
    int32_t vol_env_tick;
    int32_t pan_env_tick;
    int32_t period;
    int32_t porta_target;
    int32_t retrig_count;
    int32_t effect_count;
    int32_t auto_vibrato_count;
    int32_t porta_up_param;
    int32_t porta_down_param;
    int32_t tone_porta_param;
    int32_t offset_param;
    int32_t fine_porta_up_param;
    int32_t fine_porta_down_param;
    int32_t extra_fine_porta_param;
    int32_t arpeggio_param;
    int32_t vol_slide_param;
    int32_t gvol_slide_param;
    int32_t pan_slide_param;
    int32_t fine_vol_up_param;
    int32_t fine_vol_down_param;
    int32_t retrig_volume;
    int32_t retrig_ticks;
    int32_t tremor_on_ticks;
    int32_t tremor_off_ticks;
    int32_t vibrato_type;
    int32_t vibrato_phase;
    int32_t vibrato_speed;
    int32_t vibrato_depth;
    int32_t tremolo_type;
    int32_t tremolo_phase;
    int32_t tremolo_speed;
    int32_t tremolo_depth;
    int32_t tremolo_offset;
    int32_t vibrato_offset;
    int32_t arpeggio_offset;
};

// Frames of the previous tick's tail that are crossfaded into the next.
constexpr int32_t kRampFrames = 64;

struct replay {
    int32_t sample_rate;
    int32_t interpolation;
    int32_t global_volume;
    int32_t sequence_pos;
    int32_t break_pos;
    int32_t row;
    int32_t next_row;
    int32_t tick;
    int32_t speed;
    int32_t tempo;
    int32_t loop_count;
    int32_t loop_channel;
    int32_t* ramp_buf;          // kRampFrames stereo frames
    uint8_t** play_count;       // per sequence entry, into play_count_rows
    uint8_t* play_count_rows;   // one count per row of every entry's pattern
    channel* channels;
    struct module* mod;
};
