/*
 * Turns the attributes of one element, fed one at a time in any order, into a choice for each of
 * the three marker positions. A property name is mapped to the positions it touches and its value
 * to a choice; a style attribute goes through the same two steps for each of its declarations.
 * Positions set by a style are remembered, so a presentation attribute loses whether it is read
 * before or after. Invalid values change nothing, while text that may hide a reference becomes
 * kAny.
 */
#include "SvgMarkerReferences.h"

#include <optional>

#include "SvgCssText.h"

namespace svgimage {

namespace {

// `prefix` must be given in lower case, since only `text` is lowered before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && LowerCase(text.substr(0, prefix.size())) == prefix;
}

// The positions a marker property sets: "marker" all three; none for other
// properties.
std::array<bool, kMarkerPositions> PositionsOf(std::string_view property) {
  const std::string name = LowerCase(property);
  if (name == "marker") {
    return {true, true, true};
  }
  return {name == "marker-start", name == "marker-mid", name == "marker-end"};
}

// A marker property's value; empty when invalid (and so ignored).
std::optional<MarkerChoice> ReadValue(std::string_view value) {
  value = TrimmedCss(value);
  if (value.find('\\') != std::string_view::npos) {
    return MarkerChoice{MarkerChoice::Kind::kAny, ""};
  }
  const std::string keyword = LowerCase(value);
  if (keyword == "none" || keyword == "initial") {
    return MarkerChoice{MarkerChoice::Kind::kNone, ""};
  }
  if (keyword == "inherit" || keyword == "unset") {
    return MarkerChoice{};
  }
  // An empty value fails the prefix test first, so back() is not reached for it.
  if (!StartsWithNoCase(value, "url(") || value.back() != ')') {
    // A reference this reading cannot make out may still be one to librsvg.
    if (LowerCase(value).find("url(") != std::string::npos) {
      return MarkerChoice{MarkerChoice::Kind::kAny, ""};
    }
    return std::nullopt;
  }
  // Cuts the four characters of "url(" and the closing bracket: "url(#dot)" has 9 characters, so
  // the 4 from offset 4 remain, "#dot".
  const std::string_view inside = UrlInside(value.substr(4, value.size() - 5));
  // A reference to another file names no marker of this document.
  if (inside.size() < 2 || inside.front() != '#') {
    return MarkerChoice{MarkerChoice::Kind::kNone, ""};
  }
  return MarkerChoice{MarkerChoice::Kind::kNamed, std::string(inside.substr(1))};
}

// The text without its CSS comments.
std::string WithoutComments(std::string_view css) {
  std::string text;
  for (size_t i = 0; i < css.size();) {
    if (css.substr(i, 2) == "/*") {
      const size_t end = css.find("*/", i + 2);
      // A comment that is never closed swallows the rest of the text.
      i = end == std::string_view::npos ? css.size() : end + 2;
      continue;
    }
    text += css[i++];
  }
  return text;
}

}  // namespace

void MarkerAttributes::Read(std::string_view name, std::string_view value) {
  if (name == "style") {
    ReadStyle(value);
    return;
  }
  const std::array<bool, kMarkerPositions> positions = PositionsOf(name);
  // The shorthand is no presentation attribute.
  if (LowerCase(name) == "marker") {
    return;
  }
  const std::optional<MarkerChoice> choice = ReadValue(value);
  for (size_t position = 0; position < kMarkerPositions; ++position) {
    // An invalid value yields no choice, so it leaves what an earlier attribute set instead of
    // clearing it.
    if (positions[position] && choice && !m_fromStyle[position]) {
      m_choices[position] = *choice;
    }
  }
}

void MarkerAttributes::ReadStyle(std::string_view styleAttribute) {
  const std::string uncommented = WithoutComments(styleAttribute);
  std::string_view style = uncommented;
  // Within the attribute the last declaration of a property wins, unless an
  // earlier one is !important.
  std::array<bool, kMarkerPositions> important{};
  while (!style.empty()) {
    const size_t end = style.find(';');
    std::string_view declaration = style.substr(0, end);
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) {
      continue;
    }
    const std::string_view property = TrimmedCss(declaration.substr(0, colon));
    std::string_view value = TrimmedCss(declaration.substr(colon + 1));
    const bool escaped = property.find('\\') != std::string_view::npos;
    std::array<bool, kMarkerPositions> positions = PositionsOf(property);
    if (escaped) {
      // An escaped name could spell any of the marker properties, so whatever its value it makes
      // all three positions kAny.
      positions = {true, true, true};
    }
    // The last "!" counts, and blanks may follow it: "url(#a) ! important" leaves "url(#a) ",
    // which ReadValue trims again.
    const size_t bang = value.rfind('!');
    const bool isImportant =
        bang != std::string_view::npos && LowerCase(TrimmedCss(value.substr(bang + 1))) == "important";
    if (isImportant) {
      value = value.substr(0, bang);
    }
    const std::optional<MarkerChoice> choice =
        escaped ? std::optional<MarkerChoice>(MarkerChoice{MarkerChoice::Kind::kAny, ""}) : ReadValue(value);
    for (size_t position = 0; position < kMarkerPositions; ++position) {
      // With "marker-start: url(#a) !important; marker: none" the second declaration is skipped
      // for the start position but still sets mid and end to kNone.
      if (!positions[position] || !choice || (important[position] && !isImportant)) {
        continue;
      }
      m_choices[position] = *choice;
      m_fromStyle[position] = true;
      important[position] = important[position] || isImportant;
    }
  }
}

bool StyleSheetMaySetMarkers(std::string_view css) {
  // The word is matched anywhere, even in a selector or a comment, so the answer can be true for a
  // sheet that sets no marker.
  return LowerCase(css).find("marker") != std::string::npos || StyleSheetHidesWhatItSets(css);
}

}  // namespace svgimage
