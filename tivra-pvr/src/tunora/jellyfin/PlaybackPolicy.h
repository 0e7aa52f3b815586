#pragma once

#include <cstdint>

namespace tunora::jellyfin {

// A bitrate that means "no limit".
inline constexpr int32_t kUnlimitedBitrate = 1'000'000'000;

}  // namespace tunora::jellyfin
