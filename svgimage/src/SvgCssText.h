#pragma once

#include <string>
#include <string_view>

namespace svgimage {

// Pieces of CSS text (style sheets, style attributes, property values) as
// the budget reads them.

// CSS white space: space, tab, line feed, carriage return, form feed.
bool IsCssSpace(char c);

// `text` without CSS white space at either end.
std::string_view TrimmedCss(std::string_view text);

// `text` with its ASCII letters lower-cased (CSS keywords and property
// names match so).
std::string LowerCase(std::string_view text);

// What stands between the parentheses of "url(...)", without the white
// space and the quotes around it.
std::string_view UrlInside(std::string_view between);

// True when a style sheet may hold what a reading of its text cannot
// follow: an @import of another sheet, or a CSS escape that may spell any
// name.
bool StyleSheetHidesWhatItSets(std::string_view css);

}  // namespace svgimage
