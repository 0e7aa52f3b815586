/*
 * Mixes the active voices of one fixed table into the caller's buffer. Starting a sound claims the
 * first free slot, each mix call advances the active voices and adds their output, and a voice
 * returns to the table through release_voice when it ends, is stopped or fails to start. The
 * output rate must be set before a module starts, since it is handed over at that moment.
 */
#include "audio/audio_mixer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "memory_align.h"
#include "module_voice.h"
#include "vector_variants.h"

namespace {

unsigned mixer_rate = 0;
audio_mixer_voice_t voices[kAudioMixerMaxVoices];

void notify(audio_mixer_sound_t* sound, audio_mixer_stop_cb_t stop_cb, unsigned reason) {
    if (stop_cb) {
        stop_cb(sound, reason);
    }
}

// In the forms of the processors' min and max instructions, which keep
// not-a-number values as they are, so that this becomes vector code.
VECTOR_VARIANTS void clamp_to_unit(float* buffer, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The argument order matters: comparisons with not-a-number are false, and std::max and
        // std::min then return their first argument, the sample itself.
        buffer[i] = std::min(std::max(buffer[i], -1.0f), 1.0f);
    }
}

void mix_wav(audio_mixer_voice_t* voice, float* buffer, size_t need, float volume) {
    audio_mixer_sound_t* sound = voice->sound;
    const auto* data = static_cast<const float*>(sound->data);
    // Size counts stereo frames while position counts single floats, hence the doubling.
    const size_t total = static_cast<size_t>(sound->size) * 2;
    while (need > 0) {
        // A repeating sound can wrap within one call: with 10 floats in all, position 8 and 6
        // needed, it adds 2, reports the repeat, and adds 4 from the start.
        const size_t available = total - voice->types.wav.position;
        const size_t take = available < need ? available : need;
        for (size_t k = 0; k < take; ++k) {
            buffer[k] += data[voice->types.wav.position + k] * volume;
        }
        voice->types.wav.position += static_cast<uint32_t>(take);
        buffer += take;
        need -= take;
        // A sound that ends exactly with the block returns here; its end is reported by the next
        // mix call that needs data.
        if (need == 0) {
            return;
        }
        // An empty sound finishes even when set to repeat, since it would otherwise loop here
        // forever.
        if (!voice->repeat || total == 0) {
            // The callback is copied before the release, and the voice is not touched after
            // notify, because the callback may have started a new sound in this very slot.
            audio_mixer_stop_cb_t stop_cb = voice->stop_cb;
            release_voice(voice);
            notify(sound, stop_cb, AUDIO_MIXER_SOUND_FINISHED);
            return;
        }
        notify(sound, voice->stop_cb, AUDIO_MIXER_SOUND_REPEATED);
        voice->types.wav.position = 0;
    }
}

}  // namespace

// Frees what a module voice owns and marks the slot free, without calling the stop callback. On a
// free slot it only clears fields.
void release_voice(audio_mixer_voice_t* voice) {
    if (voice->type == AUDIO_MIXER_TYPE_MOD) {
        dispose_replay(voice->types.mod.stream);
        memalign_free(voice->types.mod.buffer);
        dispose_module(voice->types.mod.parsed);
    }
    // Clearing the union leaves no pointers from an old sound for a later start that fails halfway
    // to release again.
    std::memset(&voice->types, 0, sizeof voice->types);
    voice->type = AUDIO_MIXER_TYPE_NONE;
}

void audio_mixer_init(unsigned rate) {
    mixer_rate = rate;
    for (audio_mixer_voice_t& voice : voices) {
        voice.type = AUDIO_MIXER_TYPE_NONE;
    }
}

// Stop callbacks are not called here, so owners get no notice that their sounds ended.
void audio_mixer_done(void) {
    for (audio_mixer_voice_t& voice : voices) {
        release_voice(&voice);
    }
}

audio_mixer_sound_t* audio_mixer_load_mod(void* buffer, int32_t size) {
    auto* sound = static_cast<audio_mixer_sound_t*>(std::calloc(1, sizeof(audio_mixer_sound_t)));
    if (!sound) {
        return nullptr;
    }
    sound->type = AUDIO_MIXER_TYPE_MOD;
    sound->data = buffer;
    sound->size = size;
    return sound;
}

audio_mixer_sound_t* audio_mixer_load_wav(void*, int32_t, const char*, int) {
    return nullptr;
}

audio_mixer_sound_t* audio_mixer_load_ogg(void*, int32_t) {
    return nullptr;
}

audio_mixer_sound_t* audio_mixer_load_flac(void*, int32_t) {
    return nullptr;
}

audio_mixer_sound_t* audio_mixer_load_mp3(void*, int32_t) {
    return nullptr;
}

// A voice keeps using the sound's record and data, so any voice playing it must be released first.
void audio_mixer_destroy(audio_mixer_sound_t* sound) {
    if (!sound) {
        return;
    }
    if (sound->type == AUDIO_MIXER_TYPE_MOD) {
        std::free(sound->data);
    } else if (sound->type == AUDIO_MIXER_TYPE_WAV) {
        memalign_free(sound->data);
    }
    std::free(sound);
}

audio_mixer_voice_t* audio_mixer_play(audio_mixer_sound_t* sound, bool repeat, float volume, const char*, int,
                                      audio_mixer_stop_cb_t stop_cb) {
    if (!sound) {
        return nullptr;
    }
    audio_mixer_voice_t* voice = nullptr;
    for (audio_mixer_voice_t& candidate : voices) {
        if (candidate.type == AUDIO_MIXER_TYPE_NONE) {
            voice = &candidate;
            break;
        }
    }
    if (!voice) {
        return nullptr;
    }
    // The type is set before the start because release_voice frees module parts only for a voice
    // marked as a module; a failed start relies on that for its cleanup.
    voice->type = sound->type;
    if (sound->type == AUDIO_MIXER_TYPE_MOD) {
        if (!start_module_voice(voice, sound, mixer_rate)) {
            release_voice(voice);
            return nullptr;
        }
    } else if (sound->type == AUDIO_MIXER_TYPE_WAV) {
        voice->types.wav.position = 0;
    } else {
        release_voice(voice);
        return nullptr;
    }
    voice->repeat = repeat;
    voice->volume = volume;
    voice->sound = sound;
    voice->stop_cb = stop_cb;
    return voice;
}

void audio_mixer_stop(audio_mixer_voice_t* voice) {
    if (!voice) {
        return;
    }
    // Both are copied first, since the callback runs after the slot is free and may fill it with
    // another sound.
    audio_mixer_sound_t* sound = voice->sound;
    audio_mixer_stop_cb_t stop_cb = voice->stop_cb;
    release_voice(voice);
    notify(sound, stop_cb, AUDIO_MIXER_SOUND_STOPPED);
}

void audio_mixer_mix(float* buffer, size_t num_frames, float volume_override, bool override) {
    const size_t need = num_frames * 2;
    // A sound that a callback starts in a later slot is already heard in this call; one in the
    // same or an earlier slot waits for the next.
    for (audio_mixer_voice_t& voice : voices) {
        const float volume = override ? volume_override : voice.volume;
        if (voice.type == AUDIO_MIXER_TYPE_MOD) {
            mix_module_voice(&voice, buffer, need, volume);
        } else if (voice.type == AUDIO_MIXER_TYPE_WAV) {
            mix_wav(&voice, buffer, need, volume);
        }
    }
    // Limiting once, after all voices are added, lets them cancel out: 0.8 + 0.7 - 0.6 gives 0.9,
    // while limiting after each voice would give 0.4.
    clamp_to_unit(buffer, need);
}

void audio_mixer_voice_set_volume(audio_mixer_voice_t* voice, float volume) {
    if (voice) {
        // Takes effect with the next mix call, unless that call overrides the volume.
        voice->volume = volume;
    }
}

float audio_mixer_voice_get_volume(audio_mixer_voice_t* voice) {
    return voice ? voice->volume : 0.0f;
}
