#include "demo_tune.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kChannels = 4;
constexpr int kC = 49;  // the key that plays a 32-frame cycle at about 261 Hz

// A snare-like burst: noise under a falling envelope, from a fixed seed.
std::vector<int16_t> noise_burst(int frames) {
    std::vector<int16_t> out;
    uint32_t seed = 0x1234567;
    for (int i = 0; i < frames; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double decay = std::exp(-6.0 * i / frames);
        out.push_back(static_cast<int16_t>((static_cast<int>(seed >> 16 & 0xFFFF) - 32768) * decay * 0.8));
    }
    return out;
}

// A kick: a sine sweeping down under a falling envelope.
std::vector<int16_t> kick(int frames) {
    std::vector<int16_t> out;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        phase += 0.09 * (1.0 - t) + 0.01;
        out.push_back(static_cast<int16_t>(std::sin(phase) * 30000 * std::exp(-4.0 * t)));
    }
    return out;
}

tune::Instrument looped(const char* name, std::vector<int16_t> frames, int volume) {
    tune::Instrument ins;
    ins.name = name;
    tune::Sample s;
    s.name = name;
    s.loop_start = 0;
    s.loop_length = static_cast<int>(frames.size());
    s.frames = std::move(frames);
    s.volume = volume;
    ins.samples.push_back(s);
    return ins;
}

tune::Instrument one_shot(const char* name, std::vector<int16_t> frames, int volume) {
    tune::Instrument ins = looped(name, std::move(frames), volume);
    ins.samples[0].loop_length = 0;
    return ins;
}

void set(tune::Tune& t, int pattern, int row, int channel, tune::Cell cell) {
    t.patterns[static_cast<size_t>(pattern)].at(row, channel, kChannels) = cell;
}

// One bar pattern over a chord root: bass, arpeggiated lead, drums.
void fill_bar(tune::Tune& t, int pattern, int root, const int (&melody)[8]) {
    for (int beat = 0; beat < 16; ++beat) {
        const int row = beat * 4;
        if (beat % 2 == 0) {
            set(t, pattern, row, 0, {root - 24 + (beat % 8 == 6 ? 12 : 0), 1, 0, 0, 0});
        }
        if (beat % 4 == 0) {
            set(t, pattern, row, 3, {kC - 12, 4, 0, 0, 0});
        } else if (beat % 4 == 2) {
            set(t, pattern, row, 3, {kC, 3, 0, 0, 0});
        }
        if (beat % 2 == 0) {
            const int note = melody[beat / 2];
            // Major-third and fifth arpeggio on the long notes, vibrato on the others.
            const tune::Cell lead = note ? tune::Cell{note, 2, 0, beat % 4 == 0 ? 0x0 : 0x4, beat % 4 == 0 ? 0x47 : 0x34}
                                         : tune::Cell{0, 0, 0, 0x0A, 0x04};
            set(t, pattern, row, 1, lead);
        }
    }
    set(t, pattern, 0, 2, {root, 5, 0, 0, 0});
    set(t, pattern, 32, 2, {root + 7, 5, 0, 0x03, 0x08});
}

}  // namespace

tune::Tune make_demo_tune() {
    tune::Tune t;
    t.name = "Mivu Groove";
    t.channels = kChannels;
    t.speed = 3;
    t.tempo = 125;
    t.instruments.push_back(looped("saw bass", tune::synth_wave(2, 32, 1, 20000), 48));
    t.instruments.push_back(looped("square lead", tune::synth_wave(1, 32, 1, 9000), 40));
    t.instruments.push_back(one_shot("noise snare", noise_burst(3000), 44));
    t.instruments.push_back(one_shot("sine kick", kick(2400), 64));
    t.instruments.push_back(looped("sine pad", tune::synth_wave(0, 32, 1, 16000), 28));
    const int chords[4] = {kC, kC - 3, kC - 7, kC - 5};
    const int melodies[4][8] = {
        {kC + 12, 0, kC + 16, kC + 19, kC + 16, 0, kC + 12, kC + 14},
        {kC + 9, 0, kC + 12, kC + 16, kC + 12, 0, kC + 9, kC + 11},
        {kC + 5, 0, kC + 9, kC + 12, kC + 9, 0, kC + 5, kC + 7},
        {kC + 7, 0, kC + 11, kC + 14, kC + 11, 0, kC + 7, kC + 2},
    };
    for (int bar = 0; bar < 4; ++bar) {
        const int pattern = t.add_pattern(64);
        fill_bar(t, pattern, chords[bar], melodies[bar]);
    }
    t.sequence = {0, 1, 2, 3, 0, 1, 2, 3};
    // MOD has no default speed of its own: set it on the first row.
    set(t, 0, 0, 2, {chords[0], 5, 0, 0x0F, 3});
    // The last bar fades the lead out before the song starts over.
    set(t, 3, 60, 1, {0, 0, 0, 0x0A, 0x0F});
    return t;
}
