// The frame's sound: 800 stereo frames of 16-bit samples at 48000 Hz, the
// playing effects mixed in integers at the effect volume and the music
// rendered by the support library's mixer, handed to the batch audio
// callback once per retro_run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace blastra {

inline constexpr uint32_t kSampleRate = 48000;
inline constexpr uint32_t num_samples_per_frame = 800;

// Allocates `frame_sample_buf` (800 x 2 samples, 128-byte aligned, zeroed);
// false when memory runs out, and then no sound is handed over.
bool audio_output_init();
void audio_output_free();

// Allocates the music's float mix buffer and 16-bit buffer (800 x 2 values
// each); false when memory runs out, and then no music is mixed.
bool audio_mix_buffers_init();
void audio_mix_buffers_free();

// out[i] := out[i] + music[i], held to -32768..32767, for `samples` values.
void add_music_samples(int16_t* out, const int16_t* music, size_t samples);

// Renders the frame's samples and hands them to the batch audio callback,
// when there is one: again and again while it takes some, until all 800
// frames are taken or a call takes none.
void audio_callback();

}  // namespace blastra
