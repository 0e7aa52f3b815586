#include "PictureSize.h"

#include <algorithm>
#include <cmath>

#include "SvgLimits.h"

namespace svgimage {

namespace {

uint32_t RoundedSide(double side) {
  const uint32_t rounded = static_cast<uint32_t>(side + 0.5);
  return rounded == 0 ? 1 : rounded;
}

}  // namespace

PictureSize ReportedSize(float intrinsicWidth, float intrinsicHeight, uint32_t wantedWidth, uint32_t wantedHeight) {
  double width = intrinsicWidth;
  double height = intrinsicHeight;
  // A side that overflowed to infinity (or is NaN) is no size at all: it must
  // never reach the integer conversion below.
  if (!std::isfinite(width) || !std::isfinite(height) || std::min(width, height) <= 0) {
    width = kFallbackSize;
    height = kFallbackSize;
  }
  const double longer = std::max(width, height);
  if (longer > kMaxSize) {
    width *= kMaxSize / longer;
    height *= kMaxSize / longer;
  }
  if (wantedWidth != 0 && wantedHeight != 0) {
    const double scale = std::min(wantedWidth / width, wantedHeight / height);
    if (scale < 1) {
      width *= scale;
      height *= scale;
    }
  }
  return {RoundedSide(width), RoundedSide(height)};
}

}  // namespace svgimage
