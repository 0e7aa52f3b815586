/*
 * Converts a frame in one of three libretro pixel formats to packed 0x00RRGGBB pixels. CopyFrom
 * makes its checks before it changes a member, then finds each row by pitch, which drops any
 * padding at the row ends.
 */
#include "video_frame.h"

#include <cstring>

namespace retrorun {
namespace {

// Widens a 5- or 6-bit channel to 8 bits, so that full scale stays full.
uint32_t Widen(uint32_t value, unsigned bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

// White stays white: 0xFFFF splits into 31, 63 and 31, and each widens to 255, the green as 252 |
// 3.
uint32_t FromRgb565(uint16_t pixel) {
  return Widen(pixel >> 11, 5) << 16 | Widen((pixel >> 5) & 63, 6) << 8 | Widen(pixel & 31, 5);
}

uint32_t From0Rgb1555(uint16_t pixel) {
  return Widen((pixel >> 10) & 31, 5) << 16 | Widen((pixel >> 5) & 31, 5) << 8 | Widen(pixel & 31, 5);
}

}  // namespace

bool VideoFrame::CopyFrom(const void* data, unsigned new_width, unsigned new_height, size_t pitch,
                          retro_pixel_format format) {
  const size_t bytes_per_pixel = format == RETRO_PIXEL_FORMAT_XRGB8888 ? 4 : 2;
  if (format != RETRO_PIXEL_FORMAT_XRGB8888 && format != RETRO_PIXEL_FORMAT_RGB565 &&
      format != RETRO_PIXEL_FORMAT_0RGB1555)
    return false;
  if (pitch < size_t{new_width} * bytes_per_pixel) return false;
  width = new_width;
  height = new_height;
  pixels.resize(size_t{width} * height);
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (unsigned y = 0; y < height; ++y) {
    const uint8_t* row = bytes + y * pitch;
    uint32_t* out = pixels.data() + size_t{y} * width;
    for (unsigned x = 0; x < width; ++x) {
      if (format == RETRO_PIXEL_FORMAT_XRGB8888) {
        uint32_t pixel;
        // memcpy reads the pixel without requiring the core's buffer to be aligned for it.
        std::memcpy(&pixel, row + x * 4, 4);
        // Clears the unused top byte, whose content the format leaves open.
        out[x] = pixel & 0xFFFFFF;
      } else {
        uint16_t pixel;
        std::memcpy(&pixel, row + x * 2, 2);
        out[x] = format == RETRO_PIXEL_FORMAT_RGB565 ? FromRgb565(pixel) : From0Rgb1555(pixel);
      }
    }
  }
  return true;
}

}  // namespace retrorun
