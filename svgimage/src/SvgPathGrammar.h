#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace svgimage {

// SVG's geometry grammar as librsvg reads it, for the readers that count a
// shape's vertices and measure its extent.

// Skips one number at text[at] ("-1.5e3", ".5"; "1.5.5" is two); false when
// none starts there.
bool SkipNumber(std::string_view text, size_t& at);

// Numbers a path command takes for each segment it draws; 0 for a closing
// and for what is no command (librsvg stops reading the path there).
uint64_t NumbersPerSegment(char command);

// True when `c` is one of an arc's two flags, one character each and often
// written unparted ("a1 1 0 01 5 5"): the command takes `perSegment` numbers
// and `argument` of the segment's have been read.
bool IsArcFlag(uint64_t perSegment, uint64_t argument, char c);

}  // namespace svgimage
