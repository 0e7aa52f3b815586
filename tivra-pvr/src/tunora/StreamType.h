#pragma once

#include <cstdint>

namespace tunora {

// The kind of a stream, as the player add-ons need to know it.
enum class StreamType : int32_t {
  HLS = 0,
  DASH = 1,
  SMOOTH_STREAMING = 2,
  TS = 3,
  PLUGIN = 4,
  OTHER_MIME = 5,
  UNRECOGNISED = 6,
};

}  // namespace tunora
