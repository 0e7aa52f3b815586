/* Stereo float resamplers behind one driver record: "sinc" (windowed sinc,
 * five qualities), "nearest" and "null". Input and output are interleaved
 * stereo floats. Not thread-safe per handle. */
#pragma once

#include <cstddef>
#include <cstdint>

struct resampler_data {
    const float* data_in;
    float* data_out;       /* room for input_frames * ratio + 2 frames */
    size_t input_frames;
    size_t output_frames;  /* set by the resampler */
    double ratio;          /* output rate / input rate; no output unless > 0 */
};

enum resampler_quality {
    RESAMPLER_QUALITY_DONTCARE = 0,
    RESAMPLER_QUALITY_LOWEST = 1,
    RESAMPLER_QUALITY_LOWER = 2,
    RESAMPLER_QUALITY_NORMAL = 3,
    RESAMPLER_QUALITY_HIGHER = 4,
    RESAMPLER_QUALITY_HIGHEST = 5,
};

/* The configuration callbacks handed to every init: the two-prefix user
 * data getters of config/config_userdata.h. */
struct resampler_config {
    bool (*get_float)(void* userdata, const char* key, float* value, float default_value);
    bool (*get_int)(void* userdata, const char* key, int* value, int default_value);
    bool (*get_float_array)(void* userdata, const char* key, float** values, unsigned* count,
                            const float* default_values, unsigned default_count);
    bool (*get_int_array)(void* userdata, const char* key, int** values, unsigned* count,
                          const int* default_values, unsigned default_count);
    bool (*get_string)(void* userdata, const char* key, char** output, const char* default_output);
    void (*free)(void* userdata);
};
extern const struct resampler_config resampler_config;

#define RESAMPLER_API_VERSION 1

struct retro_resampler {
    /* A new handle, or null. bandwidth_mod below 1 narrows the pass band;
     * features are RETRO_SIMD_* bits. */
    void* (*init)(const struct resampler_config* config, double bandwidth_mod, enum resampler_quality quality,
                  uint64_t features);
    void (*process)(void* handle, struct resampler_data* data);
    void (*free)(void* handle);
    unsigned api_version;
    const char* ident;
    const char* short_ident;
};
typedef struct retro_resampler retro_resampler_t;

extern const retro_resampler_t sinc_resampler;
extern const retro_resampler_t nearest_resampler;
extern const retro_resampler_t null_resampler;
/* sinc, null, then null as the end marker ("nearest" is not listed). */
extern const retro_resampler_t* const resampler_drivers[];

/* Index 0: sinc, 1: null, else null. */
const retro_resampler_t* audio_resampler_driver_find_handle(int index);
const char* audio_resampler_driver_find_ident(int index);

/* Frees *handle with *backend's free when both are set, then makes a
 * resampler of the listed driver named ident (ignoring case; sinc when ident
 * is null or names none) with the processor's features. False, with
 * *backend null, when the driver gives no handle ("null" never does). */
bool retro_resampler_realloc(void** handle, const retro_resampler_t** backend, const char* ident,
                             enum resampler_quality quality, double bandwidth_mod);

void* resampler_null_init(const struct resampler_config* config, double bandwidth_mod,
                          enum resampler_quality quality, uint64_t features);
void resampler_null_process(void* handle, struct resampler_data* data);
void resampler_null_free(void* handle);

void* resampler_nearest_init(const struct resampler_config* config, double bandwidth_mod,
                             enum resampler_quality quality, uint64_t features);
void resampler_nearest_process(void* handle, struct resampler_data* data);
void resampler_nearest_free(void* handle);

/* A windowed-sinc resampler; null when memory runs out or bandwidth_mod is
 * not a number above 0. A quality outside 0..5 gives one that outputs
 * silence. The vector variants are chosen when features name the vector
 * unit; they sum four lanes at a time to the same values within rounding. */
void* resampler_sinc_new(const struct resampler_config* config, double bandwidth_mod,
                         enum resampler_quality quality, uint64_t features);
void resampler_sinc_process_c(void* handle, struct resampler_data* data);
void resampler_sinc_process_c_kaiser(void* handle, struct resampler_data* data);
void resampler_sinc_process_neon(void* handle, struct resampler_data* data);
void resampler_sinc_process_neon_kaiser(void* handle, struct resampler_data* data);
void resampler_sinc_free(void* handle);
