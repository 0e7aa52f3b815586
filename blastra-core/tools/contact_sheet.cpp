// blastra-contact-sheet OUTPUT.png: every picture and sprite sheet of the
// bomber engine's image in one PNG, in the menu palette. The heap (320
// pixels a row) is cut into eight columns laid side by side, 8 pixels
// apart, so each picture keeps its shape and the sprite frames their grid.
#include <cstdio>
#include <string>

#include "engine_layout.h"
#include "engine_memory.h"
#include "OneOperand.h"
#include "png_writer.h"
#include "video_frame.h"

namespace {

constexpr const char* kUsage =
    "Usage: blastra-contact-sheet OUTPUT.png\n"
    "Draws every picture and sprite sheet of the bomber core's engine image\n"
    "into one PNG, in the menu palette.\n"
    "Exit status: 0 written, 1 the PNG cannot be written, 2 bad arguments.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = mivu::tools::CheckOneOperand(argc, argv, kUsage)) return *status;
  using namespace blastra;
  constexpr unsigned kColumns = 8;
  constexpr unsigned kGap = 8;
  constexpr unsigned kPitch = 320;
  const uint8_t* image = engine_image();
  unsigned heap_rows = layout::kHeapBlockSize / kPitch + 1;
  unsigned rows = (heap_rows + kColumns - 1) / kColumns;
  retrorun::VideoFrame frame;
  frame.width = kColumns * (kPitch + kGap);
  frame.height = rows;
  frame.pixels.assign(size_t{frame.width} * frame.height, 0x404040);
  const uint8_t* palette = image + layout::menuPalette.offset;
  auto colour = [palette](uint8_t index) {
    auto channel = [&](int c) { return static_cast<uint32_t>(palette[3 * index + c] & 63) * 255 / 63; };
    return channel(0) << 16 | channel(1) << 8 | channel(2);
  };
  for (unsigned row = 0; row < heap_rows; ++row) {
    unsigned column = row / rows;
    unsigned y = row % rows;
    for (unsigned x = 0; x < kPitch; ++x) {
      size_t at = size_t{layout::heap.offset} + size_t{row} * kPitch + x;
      if (at >= layout::heap.offset + layout::kHeapBlockSize) break;
      frame.pixels[size_t{y} * frame.width + column * (kPitch + kGap) + x] = colour(image[at]);
    }
  }
  std::string error;
  if (!retrorun::WritePng(argv[1], frame, &error)) {
    std::fprintf(stderr, "blastra-contact-sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
