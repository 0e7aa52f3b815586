// WAV files of the sound builder's effects.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

// A whole 16-bit stereo PCM WAV file at 48000 Hz holding `samples`
// (interleaved left and right): a 44-byte header, then the samples.
std::vector<uint8_t> wav_file(const std::vector<int16_t>& samples);

}  // namespace sounds
