#pragma once

// Pictures decoded through the add-on compared with rsvg-convert drawing the
// same file at the same size.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "SvgDecoderFixture.h"

namespace svgimage_test {

// The whole file.
std::string ReadAll(const std::filesystem::path& path);

// True when rsvg-convert can be run.
bool HaveRsvgConvert();

// rsvg-convert -w W -h H from standard input (at the picture's own size when
// both are 0); false when it refuses the file.
bool RunRsvgConvert(const std::filesystem::path& svg, uint32_t width, uint32_t height, const std::string& png);

// The largest difference of one channel between our premultiplied pixels
// and rsvg-convert's PNG of the same size; also counts the bytes that differ.
int LargestDifference(const mivu::host::DecodedImage& ours, const RgbaPicture& theirs, size_t& differing);

}  // namespace svgimage_test
