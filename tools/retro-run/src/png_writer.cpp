/*
 * Names the numbered frame files and repacks a frame's pixels into RGB bytes for the shared PNG
 * writer.
 */
#include "png_writer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "PngWriter.h"

namespace retrorun {

std::string PngFramePath(const std::string& directory, uint64_t frame) {
  char name[32];
  // Six digits are a minimum: 60 gives frame-000060.png, 1234567 keeps its seven. Even 20 digits
  // fit the 32 bytes.
  std::snprintf(name, sizeof(name), "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return (std::filesystem::path(directory) / name).string();
}

bool WritePng(const std::string& path, const VideoFrame& frame, std::string* error) {
  if (frame.width == 0 || frame.height == 0) {
    *error = "no picture to write to " + path;
    return false;
  }
  std::vector<uint8_t> rgb(size_t{frame.width} * frame.height * 3);
  // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(frame.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(frame.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(frame.pixels[i]);
  }
  return mivu::tools::WritePngFile(path, frame.width, frame.height, mivu::tools::PngLayout::kRgb, rgb.data(), *error);
}

}  // namespace retrorun
