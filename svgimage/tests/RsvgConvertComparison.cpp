#include "RsvgConvertComparison.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace svgimage_test {

namespace {

// Our premultiplied pixel as rsvg-convert's PNG writer (cairo's) stores it:
// divided by alpha with rounding, but not clamped, so the colour of a pixel
// brighter than its alpha (which cairo's pattern filtering makes) wraps
// around. The add-on's own RGBA format clamps those at 255 instead.
void AsCairoPngBytes(uint32_t pixel, uint8_t bytes[4]) {
  const uint32_t alpha = pixel >> 24;
  const uint32_t colours[3] = {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff};
  for (int i = 0; i < 3; ++i) {
    bytes[i] = alpha == 0 ? 0 : static_cast<uint8_t>((colours[i] * 255 + alpha / 2) / alpha);
  }
  bytes[3] = static_cast<uint8_t>(alpha);
}

}  // namespace

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool RunRsvgConvert(const std::filesystem::path& svg, uint32_t width, uint32_t height, const std::string& png) {
  const std::string size =
      width == 0 && height == 0 ? "" : "-w " + std::to_string(width) + " -h " + std::to_string(height) + " ";
  const std::string command = "rsvg-convert " + size + "-f png -o '" + png + "' < '" + svg.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

bool HaveRsvgConvert() { return std::system("rsvg-convert --version >/dev/null 2>&1") == 0; }

int LargestDifference(const mivu::host::DecodedImage& ours, const RgbaPicture& theirs, size_t& differing) {
  int largest = 0;
  differing = 0;
  for (size_t i = 0; i < theirs.pixels.size(); i += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, ours.pixels.data() + i, 4);
    uint8_t bytes[4];
    AsCairoPngBytes(pixel, bytes);
    for (size_t channel = 0; channel < 4; ++channel) {
      const int difference = std::abs(int(bytes[channel]) - int(theirs.pixels[i + channel]));
      differing += difference != 0;
      largest = std::max(largest, difference);
    }
  }
  return largest;
}

}  // namespace svgimage_test
