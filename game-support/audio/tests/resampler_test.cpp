// The resamplers: the sinc resampler keeps a tone's frequency and level and
// removes what the new rate cannot carry; the registry, the nearest and null
// drivers, and refused arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "audio/resampler.h"
#include "libretro.h"

namespace {

// Interleaved stereo: a sine of frequency at rate on both sides, amplitude 0.5.
std::vector<float> Sine(double frequency, double rate, size_t frames) {
    std::vector<float> samples(frames * 2);
    for (size_t n = 0; n < frames; ++n)
        samples[2 * n] = samples[2 * n + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * frequency * n / rate));
    return samples;
}

// Runs the resampler over input in blocks of block frames.
std::vector<float> Resample(const retro_resampler_t& driver, void* handle, const std::vector<float>& input,
                            double ratio, size_t block) {
    std::vector<float> output;
    for (size_t at = 0; at < input.size() / 2; at += block) {
        const size_t frames = std::min(block, input.size() / 2 - at);
        // Room for the block's share plus 4 spare frames, because the position carried over from
        // earlier blocks can add a frame to this one. 37 frames at 48000 / 44100 give 40.27, so 44
        // frames are reserved.
        std::vector<float> out((static_cast<size_t>(frames * ratio) + 4) * 2);
        resampler_data data{input.data() + 2 * at, out.data(), frames, 0, ratio};
        driver.process(handle, &data);
        EXPECT_LE(data.output_frames * 2, out.size());
        // The vector is larger than what was produced, so only the frames that process reported
        // are kept; the zeros behind them would break up the tone.
        output.insert(output.end(), out.begin(), out.begin() + static_cast<long>(data.output_frames * 2));
    }
    return output;
}

// Frequency is in Hz and amplitude is the peak, so an unchanged Sine measures 0.5.
struct Tone {
    double frequency;
    double amplitude;
};

// The left side's tone, measured after skipping the first skip frames:
// frequency from the first and last rising zero crossings (interpolated),
// amplitude from the RMS level.
Tone Measure(const std::vector<float>& stereo, double rate, size_t skip) {
    // -1 means no crossing found yet; real positions are never negative.
    double first = -1;
    double last = -1;
    int crossings = 0;
    double energy = 0;
    size_t count = 0;
    // Starts one past skip because each step also reads frame n - 1. If no frame lies past skip,
    // the amplitude becomes 0 / 0, a NaN that fails the callers' comparisons.
    for (size_t n = skip + 1; n < stereo.size() / 2; ++n) {
        const double a = stereo[2 * (n - 1)];
        const double b = stereo[2 * n];
        energy += b * b;
        ++count;
        // Zero counts only as the upper end, so a sample of exactly 0 is not counted twice, and a
        // - b below is never 0.
        if (a < 0 && b >= 0) {
            // Straight line between the two samples: a = -0.1 and b = 0.3 cross at a quarter of
            // the way, n - 1 + 0.25.
            const double at = n - 1 + a / (a - b);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // A run of k crossings spans k - 1 periods. A sine's mean square is half its squared peak, so
    // doubling it before the root gives the peak: 0.125 becomes 0.5.
    return {crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0, std::sqrt(2 * energy / count)};
}

// For amplitude ratios, hence 20 and not 10: 0.5 gives about -6 dB. Complete silence gives minus
// infinity, which still passes the upper limits below.
double Decibels(double ratio) { return 20 * std::log10(ratio); }

// The bandwidth a caller asks for: narrowed to the output's band when the
// rate goes down.
double BandwidthFor(double ratio) { return ratio < 1.0 ? ratio : 1.0; }

TEST(SincResampler, KeepsFrequencyAndLevel) {
    // 9000 Hz stays well below 16000 Hz, half of the 32000 Hz output rate, so it has to come
    // through at full level like the 1000 Hz tones.
    struct Case {
        double from, to, frequency;
    };
    // Tolerances: frequency within 0.05 %, level within 0.3 dB.
    for (const Case& c : {Case{44100, 48000, 1000}, Case{48000, 32000, 1000}, Case{48000, 32000, 9000}}) {
        for (int quality = 0; quality <= 5; ++quality) {
            SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " Hz, " << c.frequency << " Hz tone, quality "
                                              << quality);
            void* handle = resampler_sinc_new(&resampler_config, BandwidthFor(c.to / c.from),
                                              static_cast<resampler_quality>(quality), 0);
            ASSERT_NE(handle, nullptr);
            const std::vector<float> out =
                Resample(sinc_resampler, handle, Sine(c.frequency, c.from, 22050), c.to / c.from, 1000);
            resampler_sinc_free(handle);
            // 44100 to 48000 Hz should give 24000 frames. The input runs in 23 blocks, and losing
            // the fraction of a frame at the end of each would cost about 10 frames, far outside
            // the tolerance of 2.
            EXPECT_NEAR(out.size() / 2.0, 22050 * c.to / c.from, 2.0);
            // The first 512 frames are left out because the filter has not yet filled with the
            // tone there, which would lower the measured level.
            const Tone tone = Measure(out, c.to, 512);
            EXPECT_NEAR(tone.frequency / c.frequency, 1.0, 0.0005);
            EXPECT_NEAR(Decibels(tone.amplitude / 0.5), 0.0, 0.3);
        }
    }
}

TEST(SincResampler, RemovesWhatTheLowerRateCannotCarry) {
    // 20 kHz at 48 kHz would fold to 12 kHz at 32 kHz.
    for (int quality : {0, 2, 4, 5}) {
        void* handle = resampler_sinc_new(&resampler_config, BandwidthFor(32000.0 / 48000),
                                          static_cast<resampler_quality>(quality), 0);
        const std::vector<float> out = Resample(sinc_resampler, handle, Sine(20000, 48000, 9600), 32000.0 / 48000, 9600);
        resampler_sinc_free(handle);
        // The amplitude comes from the total energy, so a tone folded to 12 kHz counts as much as
        // one left at 20 kHz. -30 dB allows about 3 % of the input's amplitude, -15 dB about 18 %.
        EXPECT_LT(Decibels(Measure(out, 32000, 512).amplitude / 0.5), quality == 2 ? -15.0 : -30.0) << quality;
    }
}

TEST(SincResampler, NarrowerBandwidthCutsHighTones) {
    // The ratio stays 1.0, so any loss comes from the bandwidth alone: 0.5 of the 24 kHz band ends
    // at 12 kHz, below the 15 kHz tone.
    for (double bandwidth : {1.0, 0.5}) {
        void* handle = resampler_sinc_new(&resampler_config, bandwidth, RESAMPLER_QUALITY_HIGHER, 0);
        const std::vector<float> out = Resample(sinc_resampler, handle, Sine(15000, 48000, 9600), 1.0, 9600);
        resampler_sinc_free(handle);
        const double level = Decibels(Measure(out, 48000, 512).amplitude / 0.5);
        if (bandwidth == 1.0) {
            EXPECT_NEAR(level, 0.0, 0.3);
        } else {
            EXPECT_LT(level, -30.0);
        }
    }
}

TEST(SincResampler, BlocksVariantsAndStateAgree) {
    const std::vector<float> input = Sine(3000, 44100, 5000);
    for (int quality : {1, 4}) {
        void* whole = resampler_sinc_new(&resampler_config, 1.0, static_cast<resampler_quality>(quality), 0);
        void* blocks = resampler_sinc_new(&resampler_config, 1.0, static_cast<resampler_quality>(quality), 0);
        void* vector = resampler_sinc_new(&resampler_config, 1.0, static_cast<resampler_quality>(quality),
                                          RETRO_SIMD_NEON);
        const std::vector<float> a = Resample(sinc_resampler, whole, input, 48000 / 44100.0, 5000);
        // 37 does not divide 5000, so this run has 135 full blocks and a last one of 5 frames, and
        // block borders fall at changing positions.
        const std::vector<float> b = Resample(sinc_resampler, blocks, input, 48000 / 44100.0, 37);
        const std::vector<float> c = Resample(sinc_resampler, vector, input, 48000 / 44100.0, 5000);
        // Stops here on different lengths, since the loop indexes all three outputs by the length
        // of the first.
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a.size(), c.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Exact equality holds because both handles do the same arithmetic in the same order.
            // Four lanes add up in another order and round differently, hence the tolerance in the
            // next check.
            ASSERT_EQ(a[i], b[i]) << "value " << i << ": blocks carry the state on";
            ASSERT_NEAR(a[i], c[i], 1e-5) << "value " << i << ": the four-lane variant";
        }
        for (void* handle : {whole, blocks, vector}) resampler_sinc_free(handle);
    }
}

TEST(SincResampler, RefusedArgumentsAndSilence) {
    // A refusal is a null handle, so there is nothing to free. 1e-9 is positive but still refused,
    // because the filter grows longer as the bandwidth narrows.
    EXPECT_EQ(resampler_sinc_new(&resampler_config, 0.0, RESAMPLER_QUALITY_NORMAL, 0), nullptr);
    EXPECT_EQ(resampler_sinc_new(&resampler_config, -1.0, RESAMPLER_QUALITY_NORMAL, 0), nullptr);
    EXPECT_EQ(resampler_sinc_new(&resampler_config, NAN, RESAMPLER_QUALITY_NORMAL, 0), nullptr);
    EXPECT_EQ(resampler_sinc_new(&resampler_config, 1e-9, RESAMPLER_QUALITY_NORMAL, 0), nullptr) << "too many taps";

    // 7 names no quality, yet the enumeration can hold it.
    void* silent = resampler_sinc_new(&resampler_config, 1.0, static_cast<resampler_quality>(7), 0);
    ASSERT_NE(silent, nullptr);
    // Without a usable quality the resampler still counts time: 480 frames go in and about 480
    // come out, all zero.
    const std::vector<float> out = Resample(sinc_resampler, silent, Sine(1000, 48000, 480), 1.0, 480);
    EXPECT_NEAR(out.size() / 2.0, 480, 1);
    for (float value : out) ASSERT_EQ(value, 0.0f);

    const std::vector<float> input = Sine(1000, 48000, 16);
    float output[64];
    // 2^24 / 0.00391 lies between 2^32 - 2^24 and 2^32: the time would wrap.
    for (double ratio : {0.0, -1.0, static_cast<double>(NAN), 1e-9, 0.00391, 1e12}) {
        // 99 is a marker: a refused ratio must set output_frames to 0, not leave it as it was.
        resampler_data data{input.data(), output, 16, 99, ratio};
        resampler_sinc_process_c(silent, &data);
        EXPECT_EQ(data.output_frames, 0u) << ratio;
    }
    resampler_sinc_free(silent);
}

TEST(NearestResampler, RepeatsOrSkipsFrames) {
    std::vector<float> input;
    // Frame n holds n on the left and -n on the right, so each output value tells which input
    // frame it came from.
    for (int n = 0; n < 8; ++n) input.insert(input.end(), {static_cast<float>(n), -static_cast<float>(n)});
    struct Case {
        double ratio;
        std::vector<float> left;
    };
    // Output starts at frame 2, so 8 input frames give 6 at ratio 1.0. The ratio 1e9 must produce
    // nothing, as its frames could not fit the 32 that output holds.
    for (const Case& c : {Case{1.0, {2, 3, 4, 5, 6, 7}}, Case{2.0, {2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
                          Case{0.5, {2, 4, 6}}, Case{0.0, {}}, Case{-2.0, {}}, Case{1e9, {}}}) {
        // A new handle for each case, so that no position carries over from the case before.
        void* handle = resampler_nearest_init(&resampler_config, 1.0, RESAMPLER_QUALITY_NORMAL, 0);
        float output[64];
        resampler_data data{input.data(), output, 8, 0, c.ratio};
        resampler_nearest_process(handle, &data);
        std::vector<float> left;
        for (size_t i = 0; i < data.output_frames; ++i) {
            left.push_back(output[2 * i]);
            EXPECT_EQ(output[2 * i + 1], -output[2 * i]);
        }
        EXPECT_EQ(left, c.left) << c.ratio;
        resampler_nearest_free(handle);
    }
}

TEST(ResamplerRegistry, ListedDriversAndChoice) {
    EXPECT_STREQ(audio_resampler_driver_find_ident(0), "sinc");
    EXPECT_STREQ(audio_resampler_driver_find_ident(1), "null");
    EXPECT_EQ(audio_resampler_driver_find_ident(2), nullptr);
    EXPECT_EQ(audio_resampler_driver_find_handle(-1), nullptr);
    // The null entry ends the table.
    EXPECT_EQ(resampler_drivers[2], nullptr);

    void* handle = nullptr;
    const retro_resampler_t* backend = nullptr;
    ASSERT_TRUE(retro_resampler_realloc(&handle, &backend, nullptr, RESAMPLER_QUALITY_NORMAL, 1.0));
    EXPECT_EQ(backend, &sinc_resampler);
    // The handle and backend of the previous call are passed in again.
    ASSERT_TRUE(retro_resampler_realloc(&handle, &backend, "nearest", RESAMPLER_QUALITY_LOWEST, 1.0));
    EXPECT_EQ(backend, &sinc_resampler) << "nearest is not listed";
    // An unlisted name falls back to sinc, as just seen, so false shows that "NULL" matched the
    // null driver regardless of case and that no handle came of it.
    EXPECT_FALSE(retro_resampler_realloc(&handle, &backend, "NULL", RESAMPLER_QUALITY_NORMAL, 1.0));
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(backend, nullptr);
    ASSERT_TRUE(retro_resampler_realloc(&handle, &backend, "Sinc", RESAMPLER_QUALITY_HIGHEST, 1.0));
    // Freed through the backend that made it.
    backend->free(handle);

    // Two sinc resamplers of different windows each keep their own loop.
    void* kaiser = resampler_sinc_new(&resampler_config, 1.0, RESAMPLER_QUALITY_NORMAL, 0);
    // Created after kaiser but before kaiser runs, so a loop shared between handles would now be
    // the wrong one for kaiser.
    void* lanczos = resampler_sinc_new(&resampler_config, 1.0, RESAMPLER_QUALITY_LOWEST, 0);
    const std::vector<float> input = Sine(1000, 48000, 256);
    const std::vector<float> through_driver = Resample(sinc_resampler, kaiser, input, 1.0, 256);
    // The kaiser handle already holds history from its run, so the direct call needs a new one to
    // start from the same state.
    void* fresh = resampler_sinc_new(&resampler_config, 1.0, RESAMPLER_QUALITY_NORMAL, 0);
    std::vector<float> direct(2 * 260);
    resampler_data data{input.data(), direct.data(), 256, 0, 1.0};
    resampler_sinc_process_c_kaiser(fresh, &data);
    // Vector comparison includes the length, so the 4 spare frames have to go first.
    direct.resize(data.output_frames * 2);
    EXPECT_EQ(through_driver, direct);
    for (void* h : {kaiser, lanczos, fresh}) resampler_sinc_free(h);
}

}  // namespace
