/*
 * Turns rows of premultiplied ARGB words into the caller's format, either unchanged or as plain R,
 * G, B, A bytes.
 */
#include "PixelConversion.h"

#include <algorithm>
#include <cstring>

namespace svgimage {

namespace {

// alpha must not be 0. Adding half of it rounds: colour 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. A colour above its alpha is held at 255.
uint8_t Unpremultiply(uint32_t colour, uint32_t alpha) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

}  // namespace

void CopyPremultipliedRow(const uint8_t* source, uint8_t* destination, uint32_t width) {
  std::memcpy(destination, source, static_cast<size_t>(width) * 4);
}

void CopyUnpremultipliedRow(const uint8_t* source, uint8_t* destination, uint32_t width) {
  for (uint32_t x = 0; x < width; ++x, source += 4, destination += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, source, 4);
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0) {
      std::memset(destination, 0, 4);
      continue;
    }
    destination[0] = Unpremultiply((pixel >> 16) & 0xff, alpha);
    destination[1] = Unpremultiply((pixel >> 8) & 0xff, alpha);
    destination[2] = Unpremultiply(pixel & 0xff, alpha);
    destination[3] = static_cast<uint8_t>(alpha);
  }
}

}  // namespace svgimage
