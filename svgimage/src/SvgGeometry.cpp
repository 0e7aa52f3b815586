/*
 * Turns the text of SVG geometry attributes into sizes: lengths into pixels, transforms into one
 * stretch factor, point lists and path data into the size of a bounding box. The readers share a
 * number scanner that moves a position through the text. Sizes may come out larger than the exact
 * ones, as control points count towards a curve's box and arcs get a margin. An unreadable length
 * or viewBox comes back empty.
 */
#include "SvgGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "SvgPathGrammar.h"

namespace svgimage {

namespace {

constexpr double kNoBound = std::numeric_limits<double>::infinity();

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Reads the number at text[at] (after separators), moving past it; nothing
// when none starts there (SkipNumber).
std::optional<double> ReadNumber(std::string_view text, size_t& at) {
  while (at < text.size() && IsSeparator(text[at])) {
    ++at;
  }
  size_t end = at;
  if (!SkipNumber(text, end)) {
    return std::nullopt;
  }
  // Copied because strtod needs a terminated string. A number too large for a double becomes
  // infinity, which ReadLength rejects.
  const std::string number(text.substr(at, end - at));
  at = end;
  return std::strtod(number.c_str(), nullptr);
}

std::vector<double> NumbersIn(std::string_view text) {
  std::vector<double> numbers;
  size_t at = 0;
  while (at < text.size()) {
    if (const std::optional<double> number = ReadNumber(text, at)) {
      numbers.push_back(*number);
    } else {
      // Stepping over one character keeps the loop moving past text that isn't a number.
      ++at;
    }
  }
  return numbers;
}

// Grows a box over points.
struct Extent {
  // Starts inside out, so the first point sets all four bounds and Size can tell when none was
  // added.
  double minX = kNoBound, minY = kNoBound, maxX = -kNoBound, maxY = -kNoBound;
  void Add(double x, double y, double margin = 0) {
    minX = std::min(minX, x - margin);
    maxX = std::max(maxX, x + margin);
    minY = std::min(minY, y - margin);
    maxY = std::max(maxY, y + margin);
  }
  BoxSize Size() const { return minX > maxX ? BoxSize{} : BoxSize{maxX - minX, maxY - minY}; }
};

}  // namespace

std::optional<Length> ReadLength(std::string_view text, double fontSize) {
  size_t at = 0;
  const std::optional<double> number = ReadNumber(text, at);
  if (!number || !std::isfinite(*number)) {
    return std::nullopt;
  }
  // Only trailing separators are dropped, so a space before the unit, as in "10 px", matches no
  // unit and gives no length.
  std::string unit(text.substr(at));
  while (!unit.empty() && IsSeparator(unit.back())) {
    unit.pop_back();
  }
  for (char& c : unit) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static const struct {
    const char* unit;
    double pixels;
  } kUnits[] = {{"", 1}, {"px", 1}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}, {"pt", 96.0 / 72},
                {"pc", 16}};
  for (const auto& known : kUnits) {
    if (unit == known.unit) {
      return Length{*number * known.pixels, false};
    }
  }
  if (unit == "em" || unit == "ex") {
    // An ex counts as half an em: 3 ex at a font size of 12 give 18.
    return Length{*number * fontSize / (unit == "ex" ? 2 : 1), false};
  }
  if (unit == "%") {
    // Left unresolved, since what it is a percentage of depends on the caller.
    return Length{*number, true};
  }
  return std::nullopt;
}

double TransformStretch(std::string_view transform) {
  double stretch = 1;
  size_t at = 0;
  while (at < transform.size()) {
    const size_t open = transform.find('(', at);
    const size_t close = transform.find(')', open == std::string_view::npos ? at : open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      break;
    }
    std::string name(transform.substr(at, open - at));
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return IsSeparator(c); }), name.end());
    const std::vector<double> values = NumbersIn(transform.substr(open + 1, close - open - 1));
    double factor = 1;
    if (name == "matrix" && values.size() == 6) {
      // The root of the summed squares is at least the matrix's largest stretch; the identity
      // gives about 1.41 rather than 1.
      factor = std::sqrt(values[0] * values[0] + values[1] * values[1] + values[2] * values[2] + values[3] * values[3]);
    } else if (name == "scale" && !values.empty()) {
      factor = std::max(std::fabs(values[0]), std::fabs(values.size() > 1 ? values[1] : values[0]));
    } else if ((name == "skewX" || name == "skewY") && !values.empty()) {
      factor = 1 + std::fabs(std::tan(values[0] * M_PI / 180));
    }
    // Factors multiply along the list, and translate and rotate keep 1: "scale(2) rotate(30)
    // scale(1, 3)" gives 2 * 1 * 3 = 6.
    stretch *= std::isfinite(factor) ? factor : kNoBound;
    at = close + 1;
  }
  return stretch;
}

std::optional<BoxSize> ReadViewBox(std::string_view text) {
  const std::vector<double> values = NumbersIn(text);
  // Written as !(x > 0) so that NaN is turned down too.
  if (values.size() != 4 || !(values[2] > 0) || !(values[3] > 0)) {
    return std::nullopt;
  }
  return BoxSize{values[2], values[3]};
}

BoxSize PointsExtent(std::string_view points) {
  const std::vector<double> values = NumbersIn(points);
  Extent extent;
  // A last number without a partner is left out: "0,0 10,20 5" gives 10 by 20.
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    extent.Add(values[i], values[i + 1]);
  }
  return extent.Size();
}

BoxSize PathExtent(std::string_view path) {
  Extent extent;
  double x = 0, y = 0, startX = 0, startY = 0;
  char command = 0;
  std::vector<double> arguments;
  size_t at = 0;
  while (at < path.size()) {
    const char c = path[at];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      command = c;
      arguments.clear();
      if (c == 'z' || c == 'Z') {
        // A relative command after a close counts from the subpath's first point.
        x = startX;
        y = startY;
      }
      ++at;
      continue;
    }
    const size_t count = NumbersPerSegment(command);
    std::optional<double> value;
    if (IsArcFlag(count, arguments.size(), c)) {
      value = c - '0';
      ++at;
    } else {
      value = ReadNumber(path, at);
    }
    if (!value) {
      ++at;
      continue;
    }
    if (count == 0) {
      continue;
    }
    arguments.push_back(*value);
    if (arguments.size() < count) {
      continue;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    // Fixed before x and y move, so that all pairs of a segment count from the same start.
    const double baseX = relative ? x : 0, baseY = relative ? y : 0;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(command)));
    if (lower == 'h') {
      x = baseX + arguments[0];
    } else if (lower == 'v') {
      y = baseY + arguments[0];
    } else if (lower == 'a') {
      x = baseX + arguments[5];
      y = baseY + arguments[6];
      // Two points of an ellipse are at most twice its larger radius apart, hence the margin: a
      // radius of 5 ending at (10, 0) covers x from 0 to 20.
      extent.Add(x, y, 2 * std::max(std::fabs(arguments[0]), std::fabs(arguments[1])));
    } else {
      // Adds the control points and leaves the last pair, the end point, to the code below. A
      // Bezier curve stays within the hull of its control and end points.
      for (size_t i = 0; i + 2 < count; i += 2) {
        extent.Add(baseX + arguments[i], baseY + arguments[i + 1]);
      }
      x = baseX + arguments[count - 2];
      y = baseY + arguments[count - 1];
    }
    extent.Add(x, y);
    if (lower == 'm') {
      startX = x;
      startY = y;
      // Further pairs after a moveto are lines, so in "m1 1 2 2" the second pair must not reset
      // the subpath's start.
      command = relative ? 'l' : 'L';
    }
    arguments.clear();
  }
  return extent.Size();
}

}  // namespace svgimage
