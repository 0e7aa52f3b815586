#include "module_voice.h"

#include <cstdio>

#include "memory_align.h"
#include "vector_variants.h"

namespace {

// Effects can raise the tempo to 255 BPM and a file's default may be higher;
// a tick must still last at least one frame or the mix loop cannot advance.
constexpr int32_t kFastestEffectTempo = 255;

bool rate_advances(const module* mod, unsigned rate) {
    const int64_t fastest = mod->default_tempo > kFastestEffectTempo ? mod->default_tempo : kFastestEffectTempo;
    return static_cast<int64_t>(rate) * 5 >= fastest * 2;
}

// ((w + 32768) / 65535 * 2 - 1) * volume added to each float, folded into
// one multiply and add so the loop has no division.
VECTOR_VARIANTS void add_words(float* buffer, const int32_t* words, size_t count, float volume) {
    const float scale = 2.0f / 65535.0f * volume;
    const float offset = (32768.0f * 2.0f / 65535.0f - 1.0f) * volume;
    for (size_t i = 0; i < count; ++i) {
        buffer[i] += static_cast<float>(words[i]) * scale + offset;
    }
}

void free_started(module* mod, replay* rep, int32_t* buffer) {
    memalign_free(buffer);
    dispose_replay(rep);
    dispose_module(mod);
}

}  // namespace

bool start_module_voice(audio_mixer_voice_t* voice, audio_mixer_sound_t* sound, unsigned rate) {
    char message[kModuleMessageSize] = "";
    const module_data data = {static_cast<const char*>(sound->data), sound->size};
    struct module* mod = module_load(&data, message);
    if (!mod) {
        std::printf("audio_mixer_play_mod module_load() failed with error: %s\n", message);
        return false;
    }
    if (!rate_advances(mod, rate)) {
        std::printf("audio_mixer_play_mod rate %u is too low for the module's tempo\n", rate);
        free_started(mod, nullptr, nullptr);
        return false;
    }
    replay* rep = rate <= static_cast<unsigned>(kReplayMaxRate) ? new_replay(mod, static_cast<int32_t>(rate), 1)
                                                                 : nullptr;
    if (!rep) {
        std::printf("audio_mixer_play_mod new_replay() failed\n");
        free_started(mod, nullptr, nullptr);
        return false;
    }
    const int32_t length = replay_mix_buf_len(rep);
    const size_t rounded = (static_cast<size_t>(length) + 15) / 16 * 16;
    auto* buffer = static_cast<int32_t*>(memalign_alloc(16, rounded * sizeof(int32_t)));
    if (!buffer) {
        std::printf("audio_mixer_play_mod cannot allocate mod_buffer !\n");
        free_started(mod, rep, nullptr);
        return false;
    }
    if (replay_calculate_duration(rep) == 0) {
        std::printf("audio_mixer_play_mod cannot retrieve duration !\n");
        free_started(mod, rep, buffer);
        return false;
    }
    voice->types.mod.buffer = buffer;
    voice->types.mod.buffer_length = length;
    voice->types.mod.stream = rep;
    voice->types.mod.parsed = mod;
    voice->types.mod.position = 0;
    voice->types.mod.samples = 0;
    return true;
}

void mix_module_voice(audio_mixer_voice_t* voice, float* buffer, size_t need, float volume) {
    auto& state = voice->types.mod;
    while (need > 0) {
        if (state.samples == 0) {
            const int32_t frames = replay_get_audio(state.stream, state.buffer, 0);
            if (frames == 0) {
                // The replay's only sign of an end. start_module_voice
                // refuses rates at which a tick can last 0 frames, so this
                // is not reached; rewinding would only render 0 again.
                audio_mixer_sound_t* sound = voice->sound;
                audio_mixer_stop_cb_t stop_cb = voice->stop_cb;
                release_voice(voice);
                if (stop_cb) {
                    stop_cb(sound, AUDIO_MIXER_SOUND_FINISHED);
                }
                return;
            }
            state.position = 0;
            state.samples = static_cast<uint32_t>(frames) * 2;
        }
        const size_t take = state.samples < need ? state.samples : need;
        add_words(buffer, state.buffer + state.position, take, volume);
        state.position += static_cast<uint32_t>(take);
        state.samples -= static_cast<uint32_t>(take);
        buffer += take;
        need -= take;
    }
}
