#include "audio_output.h"

#include <cstring>

#include "front_end_callbacks.h"
#include "memory_align.h"

namespace blastra {
namespace {

constexpr size_t kSampleBytes = num_samples_per_frame * 2 * sizeof(int16_t);

int16_t* frame_sample_buf = nullptr;

}  // namespace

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

void audio_callback() {
  retro_audio_sample_batch_t batch = front_end().audio_batch;
  if (batch != nullptr && frame_sample_buf != nullptr) batch(frame_sample_buf, num_samples_per_frame);
}

}  // namespace blastra
