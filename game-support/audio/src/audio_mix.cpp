/*
 * Adds one float buffer into another at a given volume and releases sample chunks with all they
 * own. Loading and the queries are fixed answers that ignore their arguments.
 */
#include "audio/audio_mix.h"

#include <cstdlib>

#include "memory_align.h"

void audio_mix_volume_C(float* output, const float* input, size_t count, float volume) {
    // Sums are not limited here, so they can leave the range -1..1.
    for (size_t i = 0; i < count; ++i) output[i] += input[i] * volume;
}

void audio_mix_free_chunk(audio_chunk_t* chunk) {
    if (chunk == nullptr) return;
    std::free(chunk->buf);
    memalign_free(chunk->upsample_buf);
    memalign_free(chunk->float_buf);
    memalign_free(chunk->float_resample_buf);
    memalign_free(chunk->resample_buf);
    // The handle goes back to the driver that made it, and before the chunk, which holds both
    // pointers.
    if (chunk->resampler != nullptr && chunk->resampler_data != nullptr) chunk->resampler->free(chunk->resampler_data);
    std::free(chunk);
}

audio_chunk_t* audio_mix_load_wav_file(const char*, int, const char*, enum resampler_quality) { return nullptr; }

size_t audio_mix_get_chunk_num_samples(audio_chunk_t*) { return 0; }

int16_t audio_mix_get_chunk_sample(audio_chunk_t*, unsigned, size_t) { return 0; }

int16_t* audio_mix_get_chunk_samples(audio_chunk_t*) { return nullptr; }

int audio_mix_get_chunk_num_channels(audio_chunk_t*) { return 0; }
