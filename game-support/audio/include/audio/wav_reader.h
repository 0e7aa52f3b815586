/* A reader of canonical PCM WAV files (a 44-byte RIFF header: "fmt " block
 * of 16 bytes, format 1, 8 or 16 bits, then "data"), step by step or at
 * once. 16-bit samples are read as little-endian. */
#pragma once

#include <cstddef>
#include <cstdint>

struct rwav {
    uint32_t bitspersample;
    uint32_t numchannels;
    uint32_t samplerate;
    uint64_t numsamples;     /* frames: data bytes / (bits / 8) / channels */
    uint64_t subchunk2size;  /* data bytes */
    void* samples;           /* subchunk2size bytes from malloc, or null */
};
typedef struct rwav rwav_t;

enum rwav_state {
    RWAV_ITERATE_ERROR = -1,
    RWAV_ITERATE_MORE = 0,
    RWAV_ITERATE_DONE = 1,
};

struct rwav_iterator {
    rwav_t* out;
    const uint8_t* data;
    size_t size;
    uint64_t copied;       /* data bytes copied so far */
    uint64_t value_index;  /* next 16-bit value */
    int step;
};
typedef struct rwav_iterator rwav_iterator_t;

/* Starts reading size bytes at data into out; data must stay valid until
 * the read is done. */
void rwav_init(rwav_iterator_t* iterator, rwav_t* out, const void* data, size_t size);
/* One step: the header, then up to 4096 data bytes a call. A header that
 * is not canonical PCM, a data size of 0 or one larger than the bytes behind
 * the header, or a failed allocation give RWAV_ITERATE_ERROR with no
 * samples. A 16-bit file with an odd data size keeps the last byte as 0. */
enum rwav_state rwav_iterate(rwav_iterator_t* iterator);
/* Iterates until done or failed. */
enum rwav_state rwav_load(rwav_t* out, const void* data, size_t size);
/* Frees the samples. */
void rwav_free(rwav_t* wav);
