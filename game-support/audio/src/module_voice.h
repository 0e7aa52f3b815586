// The module kind of mixer voice: starting a module (parse, replay, mix
// buffer, duration check) and mixing its ticks into the float buffer.
#pragma once

#include <cstddef>

#include "audio/audio_mixer.h"

// Frees what a voice owns and marks it free.
void release_voice(audio_mixer_voice_t* voice);

// Fills the voice's module state for sound at rate. On failure writes the
// reason to standard output, frees what it made and returns false (the
// caller releases the voice).
bool start_module_voice(audio_mixer_voice_t* voice, audio_mixer_sound_t* sound, unsigned rate);

// Adds need floats of the module's output, times volume, into buffer.
void mix_module_voice(audio_mixer_voice_t* voice, float* buffer, size_t need, float volume);
