// The 44-byte header of a 16-bit stereo PCM WAV file. The sound builder
// writes its effects as such files and the core embeds the bytes after it.
#pragma once

#include <cstdint>

namespace blastra {

inline constexpr uint32_t kWavHeaderSize = 44;

}  // namespace blastra
