/*
 * Turns a decoded image into closely packed straight RGBA rows and hands them to the PNG writer in
 * mivu::tools. The conversion runs to its end before the writer is called, so an unsupported pixel
 * format ends with a message in `error` and no file is touched.
 */
#include "PngFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "PngWriter.h"

namespace mivu::host {
namespace {

// Undoes the premultiplication of one channel, rounded to nearest by the added alpha / 2: colour
// 64 at alpha 128 gives (16320 + 64) / 128 = 128. `alpha` must not be 0. A colour larger than its
// alpha would come out above 255 and is held there.
uint8_t Straight(uint32_t colour, uint32_t alpha) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

// Straight RGBA bytes, rows width x 4 apart.
bool ToRgba(const DecodedImage& image, std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  for (uint32_t y = 0; y < image.height; ++y) {
    // Source rows are `pitch` bytes apart and may carry padding, so each row starts from its own
    // offset.
    const uint8_t* source = image.pixels.data() + static_cast<size_t>(y) * image.pitch;
    uint8_t* target = rgba.data() + static_cast<size_t>(y) * image.width * 4;
    if (image.format == ADDON_IMG_FMT_RGBA8) {
      std::memcpy(target, source, static_cast<size_t>(image.width) * 4);
      continue;
    }
    if (image.format != ADDON_IMG_FMT_A8R8G8B8) {
      return false;
    }
    for (uint32_t x = 0; x < image.width; ++x, source += 4, target += 4) {
      uint32_t pixel;
      std::memcpy(&pixel, source, 4);
      const uint32_t alpha = pixel >> 24;
      // A fully transparent pixel keeps the zeros from assign(), and Straight never divides by 0.
      if (alpha != 0) {
        target[0] = Straight((pixel >> 16) & 0xff, alpha);
        target[1] = Straight((pixel >> 8) & 0xff, alpha);
        target[2] = Straight(pixel & 0xff, alpha);
        target[3] = static_cast<uint8_t>(alpha);
      }
    }
  }
  return true;
}

}  // namespace

bool WritePngFile(const std::string& path, const DecodedImage& image, std::string& error) {
  std::vector<uint8_t> rgba;
  if (!ToRgba(image, rgba)) {
    error = "pixel format " + std::to_string(image.format) + " cannot be written as PNG";
    return false;
  }
  return mivu::tools::WritePngFile(path, image.width, image.height, mivu::tools::PngLayout::kRgba, rgba.data(),
                                   error);
}

}  // namespace mivu::host
