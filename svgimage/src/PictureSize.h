#pragma once

#include <cstdint>

namespace svgimage {

struct PictureSize {
  uint32_t width;
  uint32_t height;
};

// The size a picture reports to the host: its intrinsic size (kFallbackSize
// on both sides when either side is not a positive finite number), capped at
// kMaxSize on the longer side, then shrunk, never enlarged, to fit the
// wanted box when both wanted sides are non-zero. At least 1 pixel a side:
// rounded up as librsvg sizes a picture when neither the cap nor the box
// shrank it, else to the nearest pixel.
PictureSize ReportedSize(float intrinsicWidth, float intrinsicHeight, uint32_t wantedWidth, uint32_t wantedHeight);

}  // namespace svgimage
