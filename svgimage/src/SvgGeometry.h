#pragma once

#include <optional>
#include <string_view>

namespace svgimage {

// Sizes and scales read from attributes the way librsvg reads them, for
// counting what a drawing allocates: each gives an upper bound or nothing.

// A length: a number and its unit in user units at 96 dpi (em and ex by
// `fontSize`), or a percentage (`percent` set, `value` in percent).
struct Length {
  double value = 0;
  bool percent = false;
};
std::optional<Length> ReadLength(std::string_view text, double fontSize);

// The most a `transform` value (a list of matrix, translate, scale, rotate,
// skewX and skewY) stretches a distance; 1 for an empty or invalid list
// (which librsvg ignores), infinity past any double.
double TransformStretch(std::string_view transform);

// The width and height of a viewBox ("x y w h"); nothing when invalid.
struct BoxSize {
  double width = 0;
  double height = 0;
};
std::optional<BoxSize> ReadViewBox(std::string_view text);

// The extent of a path's points (end and control points; an arc's ends
// widened by its radii), or of a polyline's or polygon's points.
BoxSize PathExtent(std::string_view path);
BoxSize PointsExtent(std::string_view points);

}  // namespace svgimage
