/* Volume mixing of float buffers, and the sample-chunk interface. Chunks
 * are not loaded on this platform: the load and the queries are stubs that
 * answer null or 0; a chunk a caller builds is released with
 * audio_mix_free_chunk. */
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/resampler.h"

/* output[i] += input[i] * volume for count values. */
void audio_mix_volume_C(float* output, const float* input, size_t count, float volume);

struct audio_chunk {
    void* buf;                   /* raw file bytes, malloc */
    int16_t* upsample_buf;       /* the four aligned buffers: memalign_alloc */
    float* float_buf;
    float* float_resample_buf;
    int16_t* resample_buf;
    size_t len;
    size_t rlen;
    unsigned sample_rate;
    bool resample;
    const retro_resampler_t* resampler;
    void* resampler_data;
};
typedef struct audio_chunk audio_chunk_t;

/* Frees the raw buffer, the four aligned buffers, the resampler (its
 * driver's free, when both are set) and the chunk; null is ignored. */
void audio_mix_free_chunk(audio_chunk_t* chunk);

/* Stubs: always null or 0. */
audio_chunk_t* audio_mix_load_wav_file(const char* path, int sample_rate, const char* resampler_ident,
                                       enum resampler_quality quality);
size_t audio_mix_get_chunk_num_samples(audio_chunk_t* chunk);
int16_t audio_mix_get_chunk_sample(audio_chunk_t* chunk, unsigned channel, size_t index);
int16_t* audio_mix_get_chunk_samples(audio_chunk_t* chunk);
int audio_mix_get_chunk_num_channels(audio_chunk_t* chunk);
