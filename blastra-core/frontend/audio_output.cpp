/*
 * Builds one frame of stereo sound in a single 16-bit buffer and pushes it to the front end's
 * batch callback. Each pass clears the buffer, lets the effects write into it first and then adds
 * the music, which is rendered as floats, converted to 16 bits and summed with a clamp. The frame
 * buffer and the two music buffers are set up separately, so effects can still be heard when the
 * music buffers are absent.
 */
#include "audio_output.h"

#include <algorithm>
#include <cstring>

#include "audio/audio_mixer.h"
#include "audio/conversion/float_to_s16.h"
#include "core_options.h"
#include "front_end_callbacks.h"
#include "memory_align.h"
#include "sound_effects.h"

namespace blastra {
namespace {

constexpr uint32_t kSamplesPerFrame = num_samples_per_frame * 2;
constexpr size_t kSampleBytes = kSamplesPerFrame * sizeof(int16_t);

int16_t* frame_sample_buf = nullptr;
float* music_mix_buf = nullptr;
int16_t* music_sample_buf = nullptr;

void mix_music(int16_t* out) {
  if (music_mix_buf == nullptr || music_sample_buf == nullptr) return;
  std::fill(music_mix_buf, music_mix_buf + kSamplesPerFrame, 0.0f);
  audio_mixer_mix(music_mix_buf, num_samples_per_frame, 1.0f, false);
  convert_float_to_s16(music_sample_buf, music_mix_buf, kSamplesPerFrame);
  add_music_samples(out, music_sample_buf, kSamplesPerFrame);
}

void hand_over(retro_audio_sample_batch_t batch, const int16_t* out) {
  // Counts stereo frames, not values, hence the factor 2 on the pointer: once 300 frames are
  // taken, the next call starts at value 600 and offers 500 frames.
  size_t done = 0;
  while (done < num_samples_per_frame) {
    const size_t taken = batch(out + 2 * done, num_samples_per_frame - done);
    if (taken == 0) return;
    done += taken;
  }
}

}  // namespace

void add_music_samples(int16_t* out, const int16_t* music, size_t samples) {
  // The sum is formed as an int, so 30000 + 10000 reaches the clamp as 40000 and becomes 32767
  // instead of wrapping to a negative sample.
  for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(out[i] + music[i], -32768, 32767));
}

bool audio_output_init() {
  audio_output_free();
  frame_sample_buf = static_cast<int16_t*>(memalign_alloc(128, kSampleBytes));
  if (frame_sample_buf == nullptr) return false;
  std::memset(frame_sample_buf, 0, kSampleBytes);
  return true;
}

void audio_output_free() {
  memalign_free(frame_sample_buf);
  frame_sample_buf = nullptr;
}

bool audio_mix_buffers_init() {
  audio_mix_buffers_free();
  music_mix_buf = new (std::nothrow) float[kSamplesPerFrame];
  music_sample_buf = new (std::nothrow) int16_t[kSamplesPerFrame];
  // Both buffers or neither: when one allocation fails the other is released too, and mix_music
  // then returns early.
  if (music_mix_buf != nullptr && music_sample_buf != nullptr) return true;
  audio_mix_buffers_free();
  return false;
}

void audio_mix_buffers_free() {
  delete[] music_mix_buf;
  delete[] music_sample_buf;
  music_mix_buf = nullptr;
  music_sample_buf = nullptr;
}

void audio_callback() {
  const retro_audio_sample_batch_t batch = front_end().audio_batch;
  if (batch == nullptr || frame_sample_buf == nullptr) return;
  std::memset(frame_sample_buf, 0, kSampleBytes);
  mix_effects(frame_sample_buf, num_samples_per_frame, core_option_values().sfxVolume);
  mix_music(frame_sample_buf);
  hand_over(batch, frame_sample_buf);
}

}  // namespace blastra
