/*
 * Takes the first complete source of a size and returns at once, so a later source never overrides
 * an earlier one.
 */
#include "IntrinsicSize.h"

namespace svgimage {

namespace {

bool UsableViewBox(const SvgDimensions& d) {
  return d.viewBoxWidth && d.viewBoxHeight && *d.viewBoxWidth > 0 && *d.viewBoxHeight > 0;
}

}  // namespace

IntrinsicSize ComputeIntrinsicSize(const SvgDimensions& d) {
  if (d.width && d.height) {
    return {*d.width, *d.height, false};
  }
  if (UsableViewBox(d)) {
    // A width of 200 beside a 100 x 50 viewBox has aspect 2, so the height becomes 100.
    const double aspect = *d.viewBoxWidth / *d.viewBoxHeight;
    if (d.width) {
      return {*d.width, *d.width / aspect, false};
    }
    if (d.height) {
      return {*d.height * aspect, *d.height, false};
    }
    return {*d.viewBoxWidth, *d.viewBoxHeight, false};
  }
  if (d.drawingWidth > 0 && d.drawingHeight > 0) {
    return {d.drawingWidth, d.drawingHeight, true};
  }
  return {};
}

}  // namespace svgimage
