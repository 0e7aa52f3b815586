#pragma once

#include <cstdint>

namespace svgimage {

// Copies `width` premultiplied native-endian ARGB words unchanged
// (ADDON_IMG_FMT_A8R8G8B8).
void CopyPremultipliedRow(const uint8_t* source, uint8_t* destination, uint32_t width);

// Converts `width` premultiplied native-endian ARGB words into bytes R, G, B,
// A with the colours divided by alpha, rounded (ADDON_IMG_FMT_RGBA8). A fully
// transparent pixel becomes four zero bytes.
void CopyUnpremultipliedRow(const uint8_t* source, uint8_t* destination, uint32_t width);

}  // namespace svgimage
