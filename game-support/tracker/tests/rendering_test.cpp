/*
 * Renders short tunes to audio and judges the samples themselves: pitch by zero crossings,
 * loudness by energy, and smoothness by the largest step between frames. Most tests pass written
 * XM bytes to render, which collects the replay's interleaved output into left and right. Two go
 * lower: one calls the channel waveform function on hand-built structs, the other checks tick
 * lengths at high sample rates.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "channel.h"
#include "replay_harness.h"

namespace {

struct Rendered {
    std::vector<int32_t> left;
    std::vector<int32_t> right;
};

// Bit n of mute_mask silences channel n; the default of 0 lets all of them sound.
Rendered render(const std::vector<uint8_t>& bytes, int ticks, uint64_t mute_mask = 0) {
    const LoadResult loaded = load_bytes(bytes);
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep.get())));
    Rendered out;
    for (int i = 0; i < ticks; ++i) {
        const int32_t frames = replay_get_audio(rep.get(), buffer.data(), mute_mask);
        for (int32_t f = 0; f < frames; ++f) {
            out.left.push_back(buffer[static_cast<size_t>(f * 2)]);
            out.right.push_back(buffer[static_cast<size_t>(f * 2 + 1)]);
        }
    }
    return out;
}

int64_t energy(const std::vector<int32_t>& v) {
    int64_t sum = 0;
    for (int32_t x : v) {
        // Widened before squaring to avoid overflow. The division happens per sample, so values
        // under 32 in size add nothing: an energy of 0 means quieter than that throughout, not
        // exactly zero.
        sum += static_cast<int64_t>(x) * x / 1024;
    }
    return sum;
}

// Samples from one positive zero crossing to the next, averaged.
double cycle_frames(const std::vector<int32_t>& v, size_t from) {
    std::vector<size_t> crossings;
    for (size_t i = from + 1; i < v.size(); ++i) {
        if (v[i - 1] < 0 && v[i] >= 0) {
            crossings.push_back(i);
        }
    }
    // The mean gap is the whole span over the number of gaps: crossings at 100, 192 and 284 give
    // 184 / 2 = 92. Fewer than two crossings give 0, which fails a pitch check instead of dividing
    // by zero.
    return crossings.size() < 2 ? 0
                                : static_cast<double>(crossings.back() - crossings.front()) /
                                      static_cast<double>(crossings.size() - 1);
}

}  // namespace

TEST(Rendering, PlaysANoteAtItsPitchAndPanning) {
    tune::Tune t = one_pattern_tune(2);
    t.patterns[0].at(0, 0, 2) = {61, 1, 0, 0x8, 0x00};  // an octave above key 49, hard left
    const Rendered out = render(tune::write_xm(t), 12);
    // Key 49 plays the 32-frame cycle at 8352 Hz; an octave up, 16704 Hz.
    EXPECT_NEAR(cycle_frames(out.left, 960), 48000.0 * 32 / 16704, 0.05);
    EXPECT_GT(energy(out.left), 1000);
    EXPECT_EQ(energy(out.right), 0);
}

TEST(Rendering, MuteMaskSilencesItsChannelsOnly) {
    // Forty channels put the last one at bit 39, which a 32-bit mask could not reach.
    tune::Tune t = one_pattern_tune(40);
    t.patterns[0].at(0, 0, 40) = {49, 1, 0, 0, 0};
    t.patterns[0].at(0, 39, 40) = {61, 1, 0, 0, 0};
    const std::vector<uint8_t> bytes = tune::write_xm(t);
    const Rendered both = render(bytes, 6);
    const Rendered first_muted = render(bytes, 6, 1);
    const Rendered last_muted = render(bytes, 6, uint64_t{1} << 39);
    const Rendered all_muted = render(bytes, 6, ~uint64_t{0});
    EXPECT_GT(energy(first_muted.left), 0);
    EXPECT_GT(energy(last_muted.left), 0);
    // Each channel must also be missed when muted; sound alone would not show that the mask did
    // anything.
    EXPECT_NE(energy(first_muted.left), energy(both.left));
    EXPECT_NE(energy(last_muted.left), energy(both.left));
    EXPECT_EQ(energy(all_muted.left), 0);
}

TEST(Rendering, SampleOffsetPastAOneShotEndPlaysNothing) {
    tune::Tune t = one_pattern_tune();
    // Without a loop, an offset beyond the end has nowhere to wrap to.
    t.instruments[0].samples[0].loop_length = 0;
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0x9, 0x02};  // offset 512 in a 128-frame sample
    const Rendered out = render(tune::write_xm(t), 6);
    EXPECT_EQ(energy(out.left), 0);
}

TEST(Rendering, TicksJoinWithoutAStep) {
    tune::Tune t = one_pattern_tune();
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    const Rendered out = render(tune::write_xm(t), 8);
    int32_t largest_step = 0;
    // Starts a quarter tick into the second tick, past the note's onset, and still crosses the
    // later tick borders.
    for (size_t i = 1200; i < out.left.size(); ++i) {
        largest_step = std::max(largest_step, std::abs(out.left[i] - out.left[i - 1]));
    }
    // A 261 Hz-ish sine at this amplitude moves at most ~1000 a frame.
    EXPECT_LT(largest_step, 2000);
}

TEST(ChannelWaveform, ShapesAndRandomSeed) {
    // Builds by hand the few structs channel_init is given here: one instrument with one sample,
    // and a panning entry for channel 0. They live on the stack, so nothing is disposed of.
    replay owner = {};
    struct module mod = {};
    uint8_t panning[1] = {128};
    instrument instruments[1] = {};
    sample samples[1] = {};
    instruments[0].samples = samples;
    instruments[0].num_samples = 1;
    mod.default_panning = panning;
    mod.instruments = instruments;
    owner.mod = &mod;
    channel ch;
    channel_init(&ch, &owner, 0);
    EXPECT_EQ(ch.random_seed, 11259375);
    // A cycle has 64 phases, so 16 and 48 are the sine's peak and trough.
    EXPECT_EQ(channel_waveform(&ch, 0, 16), 255);
    EXPECT_EQ(channel_waveform(&ch, 0, 48), -255);
    EXPECT_EQ(channel_waveform(&ch, 1, 0), 255 - 32 * 8);
    EXPECT_EQ(channel_waveform(&ch, 2, 32), 255);
    EXPECT_EQ(channel_waveform(&ch, 2, 0), -255);
    // The value comes from the seed before it advances: 11259375 >> 20 is 10, giving -245. The
    // next check relies on this call having stepped the seed exactly once.
    EXPECT_EQ(channel_waveform(&ch, 3, 0), (11259375 >> 20) - 255);
    EXPECT_EQ(ch.random_seed, (11259375 * 65 + 17) & 0x1FFFFFFF);
}

TEST(Rendering, HighRatesCrossfadeWithinTheRampBuffer) {
    tune::Tune t = one_pattern_tune();
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    const LoadResult loaded = load_bytes(tune::write_xm(t));
    for (const int32_t rate : {192000, kReplayMaxRate}) {
        ReplayPtr rep(new_replay(loaded.mod.get(), rate, 1));
        std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep.get())));
        for (int tick = 0; tick < 4; ++tick) {
            // A tick lasts 2.5 / tempo seconds; at tempo 125 that is rate / 50, or 3840 frames at
            // 192000.
            EXPECT_EQ(replay_get_audio(rep.get(), buffer.data(), 0), rate * 5 / 250) << rate;
        }
    }
}
