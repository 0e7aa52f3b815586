// The frame's sound: 800 stereo frames of 16-bit samples at 48000 Hz handed
// to the batch audio callback once per retro_run, so that front ends keep
// their timing.
//
// Until the sound effects and the music come with their issue, the frame's
// sound is silence.
#pragma once

#include <cstdint>

namespace blastra {

inline constexpr uint32_t kSampleRate = 48000;
inline constexpr uint32_t num_samples_per_frame = 800;

// Allocates `frame_sample_buf` (800 x 2 samples, 128-byte aligned, zeroed);
// false when memory runs out, and then no sound is handed over.
bool audio_output_init();
void audio_output_free();

// Hands the frame's samples to the batch audio callback, when there is one.
void audio_callback();

}  // namespace blastra
