#include "SvgShapeVertices.h"

namespace svgimage {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Skips one number of SVG's geometry grammar at text[at] ("-1.5e3", ".5";
// "1.5.5" is two); false when none starts there.
bool SkipNumber(std::string_view text, size_t& at) {
  size_t i = at;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
      ++exponent;
    }
    if (exponent < text.size() && IsDigit(text[exponent])) {
      for (i = exponent; i < text.size() && IsDigit(text[i]); ++i) {
      }
    }
  }
  at = i;
  return true;
}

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

// Numbers a path command takes for each segment it draws; 0 for a closing
// and for what is no command (librsvg stops reading the path there).
uint64_t NumbersPerSegment(char command) {
  switch (command) {
    case 'm': case 'M': case 'l': case 'L': case 't': case 'T':
      return 2;
    case 'h': case 'H': case 'v': case 'V':
      return 1;
    case 's': case 'S': case 'q': case 'Q':
      return 4;
    case 'c': case 'C':
      return 6;
    case 'a': case 'A':
      return 7;
    default:
      return 0;
  }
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
    // An arc's two flags are one character each, often written unparted.
    const bool flag = perSegment == 7 && (arguments % 7 == 3 || arguments % 7 == 4) && (c == '0' || c == '1');
    if (flag) {
      ++i;
    } else if (!SkipNumber(path, i)) {
      ++i;
      continue;
    }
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
    return Numbers(geometry) / 2 + (element == "polygon" ? 1 : 0);
  }
  return 0;
}

}  // namespace svgimage
