/*
 * Small helpers that scan CSS text by character, without parsing it. The trimming ones return
 * views into the caller's buffer, which must outlive them.
 */
#include "SvgCssText.h"

namespace svgimage {

bool IsCssSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view TrimmedCss(std::string_view text) {
  while (!text.empty() && IsCssSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsCssSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return lower;
}

std::string_view UrlInside(std::string_view between) {
  std::string_view inside = TrimmedCss(between);
  // Two characters are needed so that a lone quote isn't taken for both ends of a pair.
  if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front()) {
    inside = inside.substr(1, inside.size() - 2);
  }
  return inside;
}

// A backslash anywhere counts, even inside a comment or string.
bool StyleSheetHidesWhatItSets(std::string_view css) {
  return css.find('\\') != std::string_view::npos || LowerCase(css).find("@import") != std::string::npos;
}

}  // namespace svgimage
