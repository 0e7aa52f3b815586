// A copy of one frame the core handed over, as XRGB8888 pixels.
#ifndef RETRO_RUN_VIDEO_FRAME_H
#define RETRO_RUN_VIDEO_FRAME_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <libretro.h>

namespace retrorun {

struct VideoFrame {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint32_t> pixels;  // width * height, rows packed, 0x00RRGGBB

  // Copies width x height pixels of format from data with pitch bytes a
  // row. False, leaving the frame as it was, for an unknown format or a
  // pitch shorter than a row.
  bool CopyFrom(const void* data, unsigned width, unsigned height, size_t pitch, retro_pixel_format format);
};

}  // namespace retrorun

#endif
