#include "PictureSize.h"

#include <algorithm>
#include <cmath>

#include "SvgLimits.h"

namespace svgimage {

namespace {

// A side as the picture gives it is rounded up, as librsvg sizes a picture
// (rsvg-convert draws 3.5 x 2.25 at 4 x 3); a side the cap or the box
// shrank is rounded to the nearest pixel, which stays within them.
uint32_t RoundedSide(double side, bool shrunk) {
  const uint32_t rounded = static_cast<uint32_t>(shrunk ? side + 0.5 : std::ceil(side));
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
  bool shrunk = false;
  const double longer = std::max(width, height);
  if (longer > kMaxSize) {
    shrunk = true;
    width *= kMaxSize / longer;
    height *= kMaxSize / longer;
  }
  if (wantedWidth != 0 && wantedHeight != 0) {
    const double scale = std::min(wantedWidth / width, wantedHeight / height);
    if (scale < 1) {
      shrunk = true;
      width *= scale;
      height *= scale;
    }
  }
  return {RoundedSide(width, shrunk), RoundedSide(height, shrunk)};
}

}  // namespace svgimage
