/*
 * Checks the volume envelope by reading it back from the channel's amplitude. The tests start from
 * one tune and change its points, loop or key-off; it runs at one tick a row, so a state's index
 * is both the row and the envelope tick until a loop or sustain holds it back.
 */
#include <gtest/gtest.h>

#include "replay_harness.h"

namespace {

tune::Tune enveloped_tune() {
    tune::Tune t = one_pattern_tune(1, 1);
    tune::Envelope& env = t.instruments[0].volume_envelope;
    env.enabled = true;
    // Points are tick and level: the level climbs 16 a tick up to tick 4, then falls 8 a tick.
    env.points = {{0, 0}, {4, 64}, {8, 32}};
    // An index into points, not a tick: the envelope waits at tick 4, level 64.
    env.sustain_point = 1;
    t.instruments[0].fade_out = 8192;
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    return t;
}

// Amplitude is 16384 at full volume: divide down to envelope units.
std::vector<int> envelope_levels(const std::vector<TickState>& states) {
    std::vector<int> out;
    for (const TickState& s : states) {
        out.push_back(s.amplitude / 256);
    }
    return out;
}

}  // namespace

TEST(Envelope, RisesToItsSustainPointAndHolds) {
    const auto states = run_ticks(tune::write_xm(enveloped_tune()), 7);
    EXPECT_EQ(envelope_levels(states), (std::vector<int>{0, 16, 32, 48, 64, 64, 64}));
}

TEST(Envelope, KeyOffLeavesTheSustainAndFadesOut) {
    tune::Tune t = enveloped_tune();
    t.patterns[0].at(6, 0, 1) = {97, 0, 0, 0, 0};
    // The fade-out leaves 3/4, 1/2, 1/4 and then nothing: 56 becomes 42, 48 becomes 24, 40 becomes
    // 10.
    const auto states = run_ticks(tune::write_xm(t), 11);
    // The key-off row still sounds at the sustain level; then envelope
    // ticks 5, 6, 7 (56, 48, 40) under a fade-out falling by a quarter a tick.
    EXPECT_EQ(envelope_levels(states), (std::vector<int>{0, 16, 32, 48, 64, 64, 64, 42, 24, 10, 0}));
}

TEST(Envelope, LoopsBetweenItsLoopPoints) {
    tune::Tune t = enveloped_tune();
    tune::Envelope& env = t.instruments[0].volume_envelope;
    // With the sustain left on, the envelope would wait at point 1 and never loop.
    env.sustain_point = -1;
    env.loop_start_point = 1;
    env.loop_end_point = 2;
    const auto states = run_ticks(tune::write_xm(t), 14);
    // Tick 8 is the same moment as tick 4, so its level 32 never sounds and the cycle is four
    // ticks long.
    EXPECT_EQ(envelope_levels(states), (std::vector<int>{0, 16, 32, 48, 64, 56, 48, 40, 64, 56, 48, 40, 64, 56}));
}

TEST(Envelope, SharedTicksGiveAFlatSegment) {
    tune::Tune t = enveloped_tune();
    // Two points on tick 5 leave a segment of no length, which has no slope to interpolate. The
    // level falls by 4 a tick to 24, then jumps to the later point's 64 and stays there.
    t.instruments[0].volume_envelope.points = {{0, 40}, {5, 20}, {5, 64}};
    t.instruments[0].volume_envelope.sustain_point = -1;
    const auto states = run_ticks(tune::write_xm(t), 7);
    EXPECT_EQ(envelope_levels(states), (std::vector<int>{40, 36, 32, 28, 24, 64, 64}));
}
