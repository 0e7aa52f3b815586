// Our 16 demo recordings as the draft image holds them: two to four players
// on each arena in turn, their round's values and items, and room for their
// keys, which the demo planner fills by playing each demo in the engine.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_layout.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;
namespace rec = heap_layout::demo_recording;

constexpr uint32_t kRecordings = 16;
constexpr uint32_t kMaxFrames = 1800;
constexpr uint8_t kArenas[] = {1, 2, 6, 4, 3, 8, 5, 7};
// The order in which each recording's slots take the start places: ones in
// which the demo planner's players last the whole recording, so that it
// need not look for others (it does when one no longer holds).
constexpr uint32_t kStartRows[kRecordings] = {0, 1, 6, 3, 4, 5, 6, 7, 8, 9, 13, 11, 12, 13, 14, 15};
constexpr uint8_t kItemCycle[] = {54, 64, 0, 74, 84, 0, 94, 104, 114, 0, 124, 134, 144, 0};

void put32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> recording(uint32_t index) {
  uint32_t players = 2 + index % 3;
  uint32_t frames = std::min(kMaxFrames, (heap::kDemoRecordingRoom - rec::keys - rec::firstKey) / players);
  std::vector<uint8_t> bytes(rec::keys + rec::firstKey + players * frames, 0);
  put32(bytes, rec::players, players);
  put32(bytes, rec::frames, frames);
  put32(bytes, rec::frameNumber, 1000 + 37 * index);
  put32(bytes, rec::startRow, kStartRows[index]);
  bytes[rec::arena] = kArenas[index % 8];
  for (uint32_t i = rec::items; i < rec::keys; ++i) bytes[i] = kItemCycle[(i + index) % std::size(kItemCycle)];
  return bytes;
}

}  // namespace

void place_demos(ImageWriter& image) {
  std::vector<uint32_t> offsets;
  for (uint32_t index = 0; index < kRecordings; ++index) {
    uint32_t at = heap::demoRecordings + index * heap::kDemoRecordingRoom;
    std::vector<uint8_t> bytes = recording(index);
    image.place("demo recording " + std::to_string(index), layout::heap.offset + at, bytes.data(), bytes.size());
    offsets.push_back(at);
  }
  image.place_u32("demoTable", layout::demoTable.offset, offsets);
}

}  // namespace blastra::image
