// The bomber core's sound effects, synthesised by the sound builder.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

// Effect `id` (below blastra::kEffectCount) as interleaved signed 16-bit
// stereo PCM at 48000 Hz, exactly blastra::kEffectLengths[id] frames long.
std::vector<int16_t> make_effect(uint32_t id);

}  // namespace sounds
