// Writes small MOD, S3M and XM files from a plain description, so tests and
// the demo can make modules of our own instead of using other people's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tune {

struct Envelope {
    std::vector<std::pair<int, int>> points;  // (tick, value 0..64)
    bool enabled = false;
    int sustain_point = -1;                    // -1: none
    int loop_start_point = -1;                 // -1: no loop
    int loop_end_point = -1;
};

struct Sample {
    std::string name;
    std::vector<int16_t> frames;
    int loop_start = 0;
    int loop_length = 0;  // 0: no loop
    bool ping_pong = false;
    bool sixteen_bit = true;  // XM and S3M; MOD is always 8-bit
    int volume = 64;
    int fine_tune = 0;   // XM: -128..127; MOD: -8..7
    int rel_note = 0;    // XM
    int panning = -1;    // XM: 0..255, -1 none (centre)
    int c2_speed = 8363; // S3M
};

struct Instrument {
    std::string name;
    std::vector<Sample> samples;
    std::vector<int> key_map;  // XM: 96 entries for keys 1..96, empty: all 0
    Envelope volume_envelope;
    Envelope panning_envelope;
    int fade_out = 0;
    int vibrato_type = 0, vibrato_sweep = 0, vibrato_depth = 0, vibrato_rate = 0;
};

// key: 0 none, 1..96 a note (49 is middle C as the replay counts), 97 key off.
// effect and param are the file's own: MOD/XM effect numbers, S3M letters
// as 1..26 (A = 1).
struct Cell {
    int key = 0;
    int instrument = 0;
    int volume = 0;  // XM volume column byte; S3M: 0 none, else volume + 1
    int effect = 0;
    int param = 0;

    bool operator==(const Cell&) const = default;
};

struct Pattern {
    int rows = 64;
    std::vector<Cell> cells;  // rows x channels, row-major
    Cell& at(int row, int channel, int channels) { return cells[static_cast<size_t>(row * channels + channel)]; }

    bool operator==(const Pattern&) const = default;
};

struct Tune {
    std::string name;
    int channels = 4;
    int speed = 6;
    int tempo = 125;
    bool linear_periods = true;  // XM
    std::vector<int> sequence;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;

    // Adds an empty pattern of rows rows and returns its index.
    int add_pattern(int rows = 64);
};

std::vector<uint8_t> write_xm(const Tune& tune);
// 4 channels give "M.K.", other counts "xCHN"/"xxCH". Samples become 8-bit.
std::vector<uint8_t> write_mod(const Tune& tune);
std::vector<uint8_t> write_s3m(const Tune& tune);

// A sine, square or saw wave cycle repeated, for synthesised samples.
std::vector<int16_t> synth_wave(int shape, int cycle_frames, int cycles, int amplitude);

}  // namespace tune
