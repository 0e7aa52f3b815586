/*
 * Checks how XM files are loaded: a tune is written to bytes, sometimes damaged at a known offset,
 * and the loaded module is compared with fixed values. Some bad fields are repaired, such as
 * sequence entries, loops and envelope points, while others make the loader refuse the file with a
 * message. One test also plays the module, because its bad key map entry shows only in the sound.
 */
#include <gtest/gtest.h>

#include "test_modules.h"

namespace {

// The fixed header takes 60 bytes, and the 276 after it include the sequence table of 256 entries.
constexpr size_t kFirstPattern = 336;

// Writes the low byte first, as XM stores its numbers; at + 1 must lie inside the vector.
void put_u16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

tune::Tune tune_with_sample(const tune::Sample& s) {
    tune::Tune t = one_pattern_tune();
    t.instruments[0].samples = {s};
    return t;
}

// Frame i holds i * 100, so a value tells its index. From frame 328 on the product no longer fits
// 16 bits and the cast changes it, so tests that compare values use shorter ramps.
std::vector<int16_t> ramp(int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<int16_t>(i * 100));
    }
    return out;
}

}  // namespace

TEST(XmLoader, ReadsHeaderFieldsAndDefaults) {
    tune::Tune t = one_pattern_tune(3, 5);
    t.tempo = 140;
    t.name = "header";
    const LoadResult r = load_bytes(tune::write_xm(t));
    ASSERT_TRUE(r.mod) << r.message;
    EXPECT_STREQ(r.mod->name, "header                          ");
    EXPECT_EQ(r.mod->num_channels, 3);
    EXPECT_EQ(r.mod->default_speed, 5);
    EXPECT_EQ(r.mod->default_tempo, 140);
    EXPECT_EQ(r.mod->c2_rate, 8363);
    EXPECT_EQ(r.mod->gain, 64);
    EXPECT_EQ(r.mod->linear_periods, 1);
    EXPECT_EQ(r.mod->default_panning[2], 128);
}

TEST(XmLoader, RefusesOtherVersionsAndPackings) {
    const std::vector<uint8_t> good = tune::write_xm(one_pattern_tune());
    std::vector<uint8_t> old_version = good;
    put_u16(old_version, 58, 0x0103);
    EXPECT_EQ(load_bytes(old_version).message, "XM format version must be 0x0104!");
    std::vector<uint8_t> packed = good;
    // A pattern header starts with a length of 4 bytes, then the packing byte, then the row count
    // at + 5.
    packed[kFirstPattern + 4] = 1;
    EXPECT_EQ(load_bytes(packed).message, "Unknown pattern packing type!");
}

TEST(XmLoader, SequenceEntriesBeyondThePatternsPlayPatternZero) {
    tune::Tune t = one_pattern_tune();
    // Pattern 0 is the only one. Unlike in S3M, where such an entry stays and is skipped, here it
    // turns into 0.
    t.sequence = {0, 5, 0};
    const LoadResult r = load_bytes(tune::write_xm(t));
    ASSERT_TRUE(r.mod);
    EXPECT_EQ(r.mod->sequence[1], 0);
}

TEST(XmLoader, PatternOfZeroRowsHasOneRow) {
    std::vector<uint8_t> bytes = tune::write_xm(one_pattern_tune());
    put_u16(bytes, kFirstPattern + 5, 0);
    const LoadResult r = load_bytes(bytes);
    ASSERT_TRUE(r.mod);
    EXPECT_EQ(r.mod->patterns[0].num_rows, 1);
}

TEST(XmLoader, UnrollsPingPongLoops) {
    tune::Sample s;
    s.frames = ramp(20);
    s.loop_start = 10;
    s.loop_length = 4;
    s.ping_pong = true;
    const LoadResult r = load_bytes(tune::write_xm(tune_with_sample(s)));
    ASSERT_TRUE(r.mod);
    const sample& loaded = r.mod->instruments[1].samples[0];
    EXPECT_EQ(loaded.loop_start, 10);
    EXPECT_EQ(loaded.loop_length, 8);
    // Ten frames before the loop, frames 10 to 13 forwards, the same four backwards, and a last
    // entry that repeats the loop start: 10 + 8 + 1 values.
    const int16_t expected[] = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300,
                                1300, 1200, 1100, 1000, 1000};
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(loaded.data[i], expected[i]) << i;
    }
}

TEST(XmLoader, SixteenBitLengthsCountFrames) {
    tune::Sample s;
    s.frames = ramp(50);
    const LoadResult r = load_bytes(tune::write_xm(tune_with_sample(s)));
    ASSERT_TRUE(r.mod);
    const sample& loaded = r.mod->instruments[1].samples[0];
    // The file counts 100 bytes, not 50 frames. A sample without a loop gets its loop start at its
    // end.
    EXPECT_EQ(loaded.loop_start, 50);
    EXPECT_EQ(loaded.loop_length, 0);
    EXPECT_EQ(loaded.data[49], 4900);
    EXPECT_EQ(loaded.data[50], 0);  // guard entry: a copy of frame 50 (one-shot end)
}

TEST(XmLoader, EightBitSamplesAreDeltaDecodedAndScaled) {
    tune::Sample s;
    s.sixteen_bit = false;
    // Multiples of 256 survive the 8 bits: they become 0, 1, 2, -1 and -128, stored as the steps
    // 0, 1, 1, -3 and -127, which the loader adds up and scales by 256.
    s.frames = {0, 256, 512, -256, -32768};
    const LoadResult r = load_bytes(tune::write_xm(tune_with_sample(s)));
    ASSERT_TRUE(r.mod);
    const int16_t* data = r.mod->instruments[1].samples[0].data;
    EXPECT_EQ(data[1], 256);
    EXPECT_EQ(data[3], -256);
    EXPECT_EQ(data[4], -32768);
}

TEST(XmLoader, LimitsSampleLengthsToTheBytesPresent) {
    tune::Sample s;
    s.frames = ramp(1000);
    s.loop_start = 900;
    s.loop_length = 100;
    std::vector<uint8_t> bytes = tune::write_xm(tune_with_sample(s));
    bytes.resize(bytes.size() - 1000);  // half the sample data is missing
    const LoadResult r = load_bytes(bytes);
    ASSERT_TRUE(r.mod);
    const sample& loaded = r.mod->instruments[1].samples[0];
    EXPECT_EQ(loaded.loop_start, 500);  // the loop no longer fits: no loop
    EXPECT_EQ(loaded.loop_length, 0);
}

TEST(XmLoader, HugeLoopFieldsMeanNoLoop) {
    tune::Sample s;
    s.frames = ramp(100);
    s.loop_start = 10;
    s.loop_length = 20;
    std::vector<uint8_t> bytes = tune::write_xm(tune_with_sample(s));
    // The file ends with this header of 40 bytes and then 100 frames of two bytes.
    const size_t header = bytes.size() - 200 - 40;  // the only sample header
    for (int i = 0; i < 4; ++i) {
        // In 32 bits, adding the loop length of 40 bytes to this start wraps round to 39, which
        // would pass a plain check of the loop's end.
        bytes[header + 4 + i] = 0xFF;  // loop start 0xFFFFFFFF bytes
    }
    const LoadResult r = load_bytes(bytes);
    ASSERT_TRUE(r.mod);
    EXPECT_EQ(r.mod->instruments[1].samples[0].loop_start, 100);
    EXPECT_EQ(r.mod->instruments[1].samples[0].loop_length, 0);
}

TEST(XmLoader, KeyMapEntriesPastTheSampleCountPlaySilence) {
    tune::Tune t = one_pattern_tune();
    t.instruments[0].key_map.assign(96, 0);
    t.instruments[0].key_map[48] = 5;  // key 49 names a sample that is not there
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    const LoadResult r = load_bytes(tune::write_xm(t));
    ASSERT_TRUE(r.mod);
    ReplayPtr rep(new_replay(r.mod.get(), 48000, 1));
    std::vector<int32_t> buffer(static_cast<size_t>(replay_mix_buf_len(rep.get())));
    // Six ticks are the whole first row at the default speed, and each frame takes two words of
    // the buffer.
    for (int tick = 0; tick < 6; ++tick) {
        const int32_t frames = replay_get_audio(rep.get(), buffer.data(), 0);
        for (int32_t i = 0; i < frames * 2; ++i) {
            ASSERT_EQ(buffer[static_cast<size_t>(i)], 0);
        }
    }
}

TEST(XmLoader, ClampsEnvelopes) {
    tune::Tune t = one_pattern_tune();
    tune::Envelope& env = t.instruments[0].volume_envelope;
    env.enabled = true;
    env.points = {{0, 64}, {10, 300}, {5, 20}};  // a value above 64, a tick running back
    const LoadResult r = load_bytes(tune::write_xm(t));
    ASSERT_TRUE(r.mod);
    const envelope& loaded = r.mod->instruments[1].vol_env;
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ(loaded.points_ampl[1], 64);
    // Ticks may not run back, so the third point is raised from 5 to the 10 of the point before
    // it.
    EXPECT_EQ(loaded.points_tick[2], 10);
}

TEST(XmLoader, RefusesAbsurdCounts) {
    struct Case {
        const char* name;
        size_t offset;
        int value;
        const char* message;
    };
    // Each case patches one field of a good file, so only that field can cause the refusal. 257 is
    // one more than the sequence table holds.
    const Case cases[] = {
        {"no channels", 68, 0, "Module channel count out of range!"},
        {"65 channels", 68, 65, "Module channel count out of range!"},
        {"empty sequence", 64, 0, "Module sequence is empty!"},
        {"sequence of 257", 64, 257, "Module has too many patterns or instruments!"},
        {"no patterns", 70, 0, "Module sequence names no pattern!"},
        {"rows above the cap", kFirstPattern + 5, 5000, "XM pattern has too many rows!"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = tune::write_xm(one_pattern_tune());
        put_u16(bytes, c.offset, c.value);
        const LoadResult r = load_bytes(bytes);
        EXPECT_FALSE(r.mod) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
}

TEST(XmLoader, RefusesInstrumentsWithTooManySamples) {
    tune::Tune t = one_pattern_tune();
    t.instruments[0].samples.resize(17, t.instruments[0].samples[0]);
    EXPECT_EQ(load_bytes(tune::write_xm(t)).message, "XM instrument has too many samples!");
}
