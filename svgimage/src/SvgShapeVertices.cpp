/*
 * Counts a shape's vertices by scanning its geometry text once, without building the shape. A
 * polyline or polygon needs only a count of its numbers, while a path is walked command by
 * command, with the numbers per segment deciding where each segment ends. Characters that fit
 * nowhere are skipped one at a time, so malformed geometry still gets a count.
 */
#include "SvgShapeVertices.h"

#include "SvgPathGrammar.h"

namespace svgimage {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

uint64_t Numbers(std::string_view text) {
  uint64_t numbers = 0;
  for (size_t i = 0; i < text.size();) {
    if (SkipNumber(text, i)) {
      ++numbers;
    } else {
      ++i;
    }
  }
  return numbers;
}

uint64_t PathVertices(std::string_view path) {
  uint64_t vertices = 0;
  char command = 0;
  uint64_t arguments = 0;
  for (size_t i = 0; i < path.size();) {
    const char c = path[i];
    if (IsLetter(c)) {
      command = c;
      arguments = 0;
      vertices += c == 'z' || c == 'Z';
      ++i;
      continue;
    }
    const uint64_t perSegment = NumbersPerSegment(command);
    // An arc's flags are one character each and may touch what follows, so "01" can be two
    // arguments here.
    if (IsArcFlag(perSegment, perSegment == 0 ? 0 : arguments % perSegment, c)) {
      ++i;
    } else if (!SkipNumber(path, i)) {
      ++i;
      continue;
    }
    // Arguments run on past one segment, so repeated groups count too: at two numbers per segment,
    // six numbers give three vertices.
    if (perSegment != 0 && ++arguments % perSegment == 0) {
      ++vertices;
    }
  }
  return vertices;
}

}  // namespace

const char* MarkedGeometryAttribute(std::string_view element) {
  if (element == "path") {
    return "d";
  }
  return element == "polyline" || element == "polygon" ? "points" : nullptr;
}

bool TakesMarkers(std::string_view element) {
  return element == "line" || MarkedGeometryAttribute(element) != nullptr;
}

uint64_t ShapeVertices(std::string_view element, std::string_view geometry) {
  if (element == "line") {
    return 2;
  }
  if (element == "path") {
    return PathVertices(geometry);
  }
  if (element == "polyline" || element == "polygon") {
    // The division drops an unpaired number: five numbers make 2 points, or 3 vertices for a
    // polygon.
    return Numbers(geometry) / 2 + (element == "polygon" ? 1 : 0);
  }
  return 0;
}

}  // namespace svgimage
