#pragma once

#include <cstdint>
#include <string_view>

namespace svgimage {

// The vertices of a shape, counted from the geometry the document writes:
// where librsvg may place markers on it (start and end once, mid at each
// vertex), and what a <use> of it draws again.

// The attribute that holds the geometry of a shape librsvg places markers
// on: "d" of a path, "points" of a polyline or polygon; null for any other
// element (a line's two vertices stand in four attributes of their own).
const char* MarkedGeometryAttribute(std::string_view element);

// True for the shapes librsvg places markers on: path, line, polyline and
// polygon (not rect, circle or ellipse).
bool TakesMarkers(std::string_view element);

// The vertices of the shape `element` whose geometry attribute holds
// `geometry`, counted from above: a path's segment ends (by the numbers each
// command takes) and closings; a polyline's points, and a polygon's with its
// closing; 2 for a line, whatever `geometry`; 0 for other elements.
uint64_t ShapeVertices(std::string_view element, std::string_view geometry);

}  // namespace svgimage
