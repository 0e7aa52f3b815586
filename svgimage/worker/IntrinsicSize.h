#pragma once

#include <optional>

namespace svgimage {

// What an SVG document says about its own size, in pixels at 96 dpi.
struct SvgDimensions {
  // The outermost width and height: both when librsvg resolves them (in
  // any unit but percentages, and one side in em or ex beside a viewBox),
  // else each only in an absolute unit.
  std::optional<double> width;
  std::optional<double> height;
  // The outermost viewBox's width and height, when it has one.
  std::optional<double> viewBoxWidth;
  std::optional<double> viewBoxHeight;
  // Extent of what the document draws; 0 x 0 when it draws nothing.
  double drawingWidth = 0;
  double drawingHeight = 0;
};

struct IntrinsicSize {
  double width = 0;
  double height = 0;
  // True when the size is the drawing's extent: the picture then starts at
  // the drawing's top-left corner rather than at the origin.
  bool fromDrawing = false;
};

// Width and height when both are known; otherwise the viewBox, with an
// absolute side kept and the other following the viewBox's aspect; otherwise
// the drawing's extent. 0 only when none of these exists.
IntrinsicSize ComputeIntrinsicSize(const SvgDimensions& dimensions);

}  // namespace svgimage
