// 16-bit to float conversion, volume mixing and the release of a chunk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/audio_mix.h"
#include "audio/conversion/s16_to_float.h"
#include "memory_align.h"

namespace {

TEST(S16ToFloat, ScalesByGainOver32768) {
    // Nine values: one group of 8 and a single one left over.
    const std::vector<int16_t> in = {0, 16384, -32768, 32767, -1, 1, 8192, -8192, 100};
    for (const bool groups : {false, true}) {
        s16_to_float_neon_enabled = groups;
        std::vector<float> out(in.size());
        // A gain of 2 makes the factor 2 / 32768 = 1 / 16384, a power of two, so the results are
        // exact and can be compared with ==.
        convert_s16_to_float(out.data(), in.data(), in.size(), 2.0f);
        const std::vector<float> expected = {0.0f, 1.0f, -2.0f, 32767.0f / 16384, -1.0f / 16384, 1.0f / 16384,
                                             0.5f, -0.5f, 100.0f / 16384};
        EXPECT_EQ(out, expected) << (groups ? "groups of 8" : "one by one");
    }
    // The switch is global, so it is reset for later tests.
    s16_to_float_neon_enabled = false;
}

TEST(AudioMix, VolumeAddsScaledInput) {
    std::vector<float> out = {1.0f, -1.0f, 0.5f};
    const std::vector<float> in = {0.5f, 0.5f, -1.0f};
    audio_mix_volume_C(out.data(), in.data(), out.size(), 0.5f);
    // 1 + 0.5 * 0.5 = 1.25; the input is added to what out already holds.
    EXPECT_EQ(out, (std::vector<float>{1.25f, -0.75f, 0.0f}));
}

TEST(AudioMix, ChunksAreNeverLoadedAndFreeWhatTheyHold) {
    EXPECT_EQ(audio_mix_load_wav_file("any.wav", 48000, "sinc", RESAMPLER_QUALITY_NORMAL), nullptr);
    // Zeroed, so that any field not set below is null when the chunk is freed.
    auto* chunk = static_cast<audio_chunk_t*>(std::calloc(1, sizeof(audio_chunk_t)));
    chunk->buf = std::malloc(16);
    // These two buffers come from memalign_alloc while buf comes from malloc, so each needs its
    // matching release.
    chunk->upsample_buf = static_cast<int16_t*>(memalign_alloc(128, 64));
    chunk->float_buf = static_cast<float*>(memalign_alloc(128, 64));
    chunk->resampler = &sinc_resampler;
    // Belongs to the driver set in resampler, so both are set together.
    chunk->resampler_data = resampler_sinc_new(&resampler_config, 1.0, RESAMPLER_QUALITY_LOWEST, 0);
    // The getters report an empty chunk even though its buffers are set.
    EXPECT_EQ(audio_mix_get_chunk_num_samples(chunk), 0u);
    EXPECT_EQ(audio_mix_get_chunk_sample(chunk, 0, 0), 0);
    EXPECT_EQ(audio_mix_get_chunk_samples(chunk), nullptr);
    EXPECT_EQ(audio_mix_get_chunk_num_channels(chunk), 0);
    audio_mix_free_chunk(chunk);  // the sanitizer build finds what is left behind
    audio_mix_free_chunk(nullptr);
}

}  // namespace
