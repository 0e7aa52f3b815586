/* Mixer of up to eight sounds into a float stereo buffer. Its sounds here
 * are tracker modules; the WAV voice kind exists but nothing can create a
 * WAV sound. One module-level instance: one output rate and one voice table
 * for the whole program. Not thread-safe: call everything from one thread.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "tracker/module.h"
#include "tracker/replay.h"

enum audio_mixer_type {
    AUDIO_MIXER_TYPE_NONE = 0,
    AUDIO_MIXER_TYPE_WAV = 1,
    AUDIO_MIXER_TYPE_MOD = 3,
};

/* Reasons given to a stop callback. */
enum {
    AUDIO_MIXER_SOUND_FINISHED = 0,
    AUDIO_MIXER_SOUND_STOPPED = 1,
    AUDIO_MIXER_SOUND_REPEATED = 2,
};

constexpr int kAudioMixerMaxVoices = 8;

/* A sound the caller owns, made by audio_mixer_load_mod with calloc. */
struct audio_mixer_sound {
    uint32_t type;
    /* MOD: the module file bytes, which must stay valid while the sound may
     * be started. WAV: interleaved stereo floats from memalign_alloc. */
    void* data;
    /* MOD: bytes. WAV: stereo frames. */
    int32_t size;
};
typedef struct audio_mixer_sound audio_mixer_sound_t;

/* Called with the sound and an AUDIO_MIXER_SOUND_* reason, after the voice
 * is free (so it may start a new sound). */
typedef void (*audio_mixer_stop_cb_t)(audio_mixer_sound_t* sound, unsigned reason);

struct audio_mixer_voice {
    uint32_t type; /* AUDIO_MIXER_TYPE_NONE while the voice is free */
    union {
        struct {
            uint32_t position; /* next float of the sound's data */
        } wav;
        struct {
            int32_t* buffer; /* memalign_alloc, 16-byte aligned */
            replay* stream;
            struct module* parsed;
            uint32_t position; /* next unread word of buffer */
            uint32_t samples;  /* words still unread */
            int32_t buffer_length;
        } mod;
    } types;
    audio_mixer_sound_t* sound;
    audio_mixer_stop_cb_t stop_cb;
    float volume;
    bool repeat;
};
typedef struct audio_mixer_voice audio_mixer_voice_t;

/* Stores the output rate and marks all voices free (without releasing
 * them: call it before the first start). */
void audio_mixer_init(unsigned rate);

/* Releases every voice. */
void audio_mixer_done(void);

/* A new module sound over buffer (not copied, not parsed yet); null only
 * when memory runs out. */
audio_mixer_sound_t* audio_mixer_load_mod(void* buffer, int32_t size);

/* These formats are not decoded: always null. */
audio_mixer_sound_t* audio_mixer_load_wav(void* buffer, int32_t size, const char* resampler_ident,
                                          int resampler_quality);
audio_mixer_sound_t* audio_mixer_load_ogg(void* buffer, int32_t size);
audio_mixer_sound_t* audio_mixer_load_flac(void* buffer, int32_t size);
audio_mixer_sound_t* audio_mixer_load_mp3(void* buffer, int32_t size);

/* Frees the sound and its data (MOD: free(), WAV: memalign_free()). A
 * caller whose module bytes are static frees the record with free() and
 * never calls this. Null is ignored. */
void audio_mixer_destroy(audio_mixer_sound_t* sound);

/* Starts sound on the first free voice. Returns the voice, or null when
 * there is no sound, no free voice, or the module cannot be played (the
 * reason goes to standard output). The resampler arguments are unused. */
audio_mixer_voice_t* audio_mixer_play(audio_mixer_sound_t* sound, bool repeat, float volume,
                                      const char* resampler_ident, int resampler_quality,
                                      audio_mixer_stop_cb_t stop_cb);

/* Releases the voice, then calls its stop callback with
 * AUDIO_MIXER_SOUND_STOPPED. Null is ignored. */
void audio_mixer_stop(audio_mixer_voice_t* voice);

/* Adds every active voice into buffer (num_frames stereo frames, never
 * cleared here), each at its volume or at volume_override when override
 * is set, then limits every value to -1..1. Allocates nothing. */
void audio_mixer_mix(float* buffer, size_t num_frames, float volume_override, bool override);

/* Null is ignored / gives 0. */
void audio_mixer_voice_set_volume(audio_mixer_voice_t* voice, float volume);
float audio_mixer_voice_get_volume(audio_mixer_voice_t* voice);
