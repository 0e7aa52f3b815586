#pragma once

#include <array>
#include <string>
#include <string_view>

namespace svgimage {

// Which markers an element's attributes name for its shapes, read the way
// librsvg reads the marker properties: the marker-start, marker-mid and
// marker-end presentation attributes, and the declarations of those and of
// the marker shorthand in a style attribute, which win over the attributes.
// What this reading cannot follow (CSS escapes) names any marker.

// Where on a shape a marker goes: start and end once, mid at every vertex.
enum class MarkerPosition { kStart, kMid, kEnd };
constexpr size_t kMarkerPositions = 3;

// What one element says about the marker at one position.
struct MarkerChoice {
  enum class Kind {
    kUnset,   // nothing: the parent's choice is inherited
    kNone,    // no marker ("none", or a reference to another file)
    kNamed,   // the marker element with the id `id`
    kAny,     // a value this reading cannot follow
  };
  Kind kind = Kind::kUnset;
  std::string id;
};

using MarkerChoices = std::array<MarkerChoice, kMarkerPositions>;

// The marker choices of one element, read from its attributes in any order:
// attributes other than the marker properties and "style" are passed over,
// and the style attribute's declarations win over the presentation
// attributes.
class MarkerAttributes {
 public:
  void Read(std::string_view name, std::string_view value);
  const MarkerChoices& Choices() const { return m_choices; }

 private:
  void ReadStyle(std::string_view style);

  MarkerChoices m_choices;
  // Positions a style declaration has set, which attributes no longer set.
  std::array<bool, kMarkerPositions> m_fromStyle{};
};

// True when a style sheet (the text of a <style> element) may set markers
// on shapes: it names a marker property, imports another sheet, or holds a
// CSS escape that could spell either.
bool StyleSheetMaySetMarkers(std::string_view css);

}  // namespace svgimage
