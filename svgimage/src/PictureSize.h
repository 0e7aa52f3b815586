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
// wanted box when both wanted sides are non-zero. Rounded to the nearest
// pixel, at least 1.
PictureSize ReportedSize(float intrinsicWidth, float intrinsicHeight, uint32_t wantedWidth, uint32_t wantedHeight);

}  // namespace svgimage
