// The mix arithmetic is tuned for speed; these hashes pin its output bit
// for bit, so that a faster mix that changes a single sample value fails.
#include <gtest/gtest.h>

#include "replay_harness.h"

namespace {

// A deterministic noise sample, so the hashed output depends on every frame
// the replay reads rather than on a smooth wave.
std::vector<int16_t> noise(int frames) {
    // A linear congruential generator: unsigned arithmetic wraps modulo 2^32, so the sequence is
    // the same on every platform. The upper 16 bits are taken because the low bits of such a
    // generator repeat after short cycles.
    std::vector<int16_t> out(static_cast<size_t>(frames));
    uint32_t seed = 12345;
    for (int16_t& v : out) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<int16_t>(seed >> 16);
    }
    return out;
}

// A loop_length of 0 makes a one-shot sample.
tune::Instrument instrument_of(std::vector<int16_t> frames, int loop_start, int loop_length, bool ping_pong,
                               bool sixteen_bit) {
    tune::Instrument ins;
    ins.name = "pin";
    tune::Sample s;
    s.frames = std::move(frames);
    s.loop_start = loop_start;
    s.loop_length = loop_length;
    s.ping_pong = ping_pong;
    s.sixteen_bit = sixteen_bit;
    ins.samples.push_back(s);
    return ins;
}

// Eight channels over the whole key range, with pitch slides, vibrato,
// panning and volume changes, on looped, ping-pong and one-shot samples.
tune::Tune pinned_tune() {
    tune::Tune t;
    t.name = "pinned";
    t.channels = 8;
    t.speed = 3;
    // This loop ends exactly on the last frame, 100 + 2900 = 3000, while the next one has an odd
    // length and ends before its sample does.
    t.instruments.push_back(instrument_of(noise(3000), 100, 2900, false, true));
    t.instruments.push_back(instrument_of(noise(700), 200, 301, true, true));
    t.instruments.push_back(instrument_of(noise(5000), 0, 0, false, false));
    t.instruments.push_back(instrument_of(tune::synth_wave(2, 16, 1, 30000), 0, 16, false, true));
    t.add_pattern(32);
    t.sequence = {0};
    const tune::Cell cells[][8] = {
        {{1, 1, 0, 0, 0}, {25, 2, 0x30, 0x8, 0x00}, {49, 3, 0, 0, 0}, {73, 4, 0, 0x8, 0xFF},
         {96, 1, 0, 0, 0}, {61, 2, 0x50, 0x4, 0x8F}, {13, 3, 0, 0x1, 0x20}, {85, 4, 0, 0x2, 0x10}},
        {{37, 2, 0, 0x3, 0x40}, {0, 0, 0, 0x4, 0x6C}, {97, 0, 0, 0, 0}, {5, 1, 0, 0xA, 0x0F},
         {49, 4, 0x20, 0, 0}, {90, 3, 0, 0x9, 0x04}, {0, 0, 0, 0x1, 0xFF}, {44, 1, 0, 0x8, 0x40}},
    };
    for (int row = 0; row < 32; row += 2) {
        for (int channel = 0; channel < 8; ++channel) {
            // Every second row is filled. The two lines of cells take turns and shift by one
            // channel each time, so channel 0 plays cells[0][0] on row 0, cells[1][1] on row 2 and
            // cells[0][2] on row 4.
            t.patterns[0].at(row, channel, 8) = cells[(row / 2) % 2][(channel + row / 2) % 8];
        }
    }
    return t;
}

uint64_t output_hash(const std::vector<uint8_t>& bytes, int32_t rate, int32_t interpolation) {
    const LoadResult loaded = load_bytes(bytes);
    // The replay works on the module that loaded owns; being declared later, it is destroyed
    // first.
    ReplayPtr rep(new_replay(loaded.mod.get(), rate, interpolation));
    // Sized by the replay's own figure, not by the frames of one tick, since the mixer may need
    // more room than it returns.
    std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep.get())));
    uint64_t hash = 14695981039346656037u;
    // At speed 3 this covers the 32 rows once, as long as no cell changes the speed.
    for (int tick = 0; tick < 96; ++tick) {
        const int32_t frames = replay_get_audio(rep.get(), buffer.data(), 0);
        for (int32_t i = 0; i < frames * 2; ++i) {
            // Multiplying after each xor makes the order of samples count. The cast to 32 bits
            // comes first so that a negative sample does not fill the upper half of the hash with
            // sign bits.
            hash = (hash ^ static_cast<uint32_t>(buffer[static_cast<size_t>(i)])) * 1099511628211u;
        }
    }
    return hash;
}

}  // namespace

TEST(OutputPinning, MixIsBitIdenticalAcrossFormatsRatesAndInterpolation) {
    const tune::Tune t = pinned_tune();
    struct Case {
        const char* format;
        int32_t rate;
        int32_t interpolation;
        // Covers loading and sequencing as well as mixing, so a change in any of them shows up
        // here.
        uint64_t hash;
    };
    const Case cases[] = {
        {"xm", 48000, 1, 0x180fd29e4063f186u},
        {"xm", 48000, 0, 0xe78a1cbc044ab9b2u},
        {"xm", 8000, 1, 0x0f612f3245ace010u},
        {"xm", 192000, 1, 0x9058164d5b81f812u},
        {"s3m", 44100, 1, 0x7a7a9d9e2c219f73u},
        {"mod", 22050, 1, 0x2c2538a3778b61e0u},
    };
    for (const Case& c : cases) {
        const std::string format = c.format;
        // Any format other than "xm" and "s3m" is written as MOD.
        const std::vector<uint8_t> bytes = format == "xm"    ? tune::write_xm(t)
                                           : format == "s3m" ? tune::write_s3m(t)
                                                             : tune::write_mod(t);
        EXPECT_EQ(output_hash(bytes, c.rate, c.interpolation), c.hash)
            << c.format << " at " << c.rate << " Hz, interpolation " << c.interpolation;
    }
}
