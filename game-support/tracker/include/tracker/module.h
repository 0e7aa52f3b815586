// In-memory tracker module (MOD, S3M, XM) and its loader.
#pragma once

#include <cstdint>

// Version text of the replayer; nothing reads it, it names the behaviour.
extern const char IBXM_VERSION[];

// A module file held in memory. The loader never reads outside
// buffer[0..length-1]; the bytes must stay valid during module_load only.
struct module_data {
    const char* buffer;
    int32_t length;
};

// One pattern cell. key: 0 none, 1..96 a note, 97 and up key off.
struct note {
    uint8_t key;
    uint8_t instrument;
    uint8_t volume;
    uint8_t effect;
    uint8_t param;
};

// rows x channels cells, row-major.
struct pattern {
    int32_t num_channels;
    int32_t num_rows;
    note* notes;
};

// Point ticks are non-decreasing and 0..32767, values 0..64, and
// 1 <= num_points <= 12 whenever enabled is set.
struct envelope {
    uint8_t enabled;
    uint8_t sustain;
    uint8_t looped;
    int8_t num_points;
    int16_t sustain_tick;
    int16_t loop_start_tick;
    int16_t loop_end_tick;
    int16_t points_tick[16];
    int16_t points_ampl[16];
};

// Signed 16-bit mono frames. A one-shot sample has loop_start equal to its
// length and loop_length 0. data[loop_start + loop_length] always exists and
// holds a copy of data[loop_start] so interpolation may read one past the
// loop end.
struct sample {
    char name[33];
    int32_t loop_start;
    int32_t loop_length;
    int16_t volume;     // the replay uses at most 64
    int16_t panning;    // 0 none, else pan position + 1
    int16_t rel_note;   // semitones
    int16_t fine_tune;  // 1/128 semitone
    int16_t* data;
};

struct instrument {
    int32_t num_samples;  // at least 1
    int32_t vol_fadeout;
    char name[33];
    // Sample index per key 0..96. An entry outside 0..num_samples-1 names
    // no sample: the note plays silence.
    int8_t key_to_sample[97];
    uint8_t vib_type;
    uint8_t vib_sweep;
    uint8_t vib_depth;
    uint8_t vib_rate;
    envelope vol_env;
    envelope pan_env;
    sample* samples;
};

struct module {
    char name[33];
    int32_t num_channels;     // 1..kMaxChannels
    int32_t num_instruments;  // instruments[0] is an empty instrument
    int32_t num_patterns;
    int32_t sequence_len;     // at least 1, with one entry naming a pattern
    int32_t default_gvol;
    int32_t default_speed;    // 0 means 6
    int32_t default_tempo;    // BPM, 0 means 125
    int32_t c2_rate;
    int32_t gain;
    int32_t linear_periods;
    int32_t fast_vol_slides;
    uint8_t* default_panning;
    uint8_t* sequence;
    pattern* patterns;
    instrument* instruments;
};

// Size of the message buffer module_load writes its reason into.
constexpr int kModuleMessageSize = 64;

// Parses data into a new module, or returns null. On a parse failure
// message (kModuleMessageSize chars) holds the reason; when memory runs out
// it is left as it was. The caller frees the result with dispose_module.
struct module* module_load(const module_data* data, char* message);

// Frees a module, also a partly built one. Null is ignored.
void dispose_module(module* mod);

// The 32-bit little-endian value at offset, or 0 unless all four bytes lie
// inside the data.
uint32_t data_u32le(const module_data* data, int64_t offset);
