// blastra-demo-planner OUTPUT: writes the engine image linked in (the image
// builder's, whose demo recordings hold no keys yet) with the key bytes of
// its 16 demo recordings planned by playing them in the engine.
#include <cstdio>
#include <string>
#include <vector>

#include "OneOperand.h"
#include "ReplacingFile.h"
#include "demo_planner.h"
#include "engine_log.h"
#include "engine_memory.h"
#include "heap_layout.h"

namespace {

namespace rec = blastra::heap_layout::demo_recording;

constexpr const char* kUsage =
    "Usage: blastra-demo-planner OUTPUT\n"
    "Plans the key bytes of the bomber core's 16 demo recordings by playing\n"
    "them in the engine, and writes the engine image with them to OUTPUT.\n"
    "Exit status: 0 written, 1 a demo cannot be planned or OUTPUT cannot be written, 2 bad arguments.\n";

// Reads a little-endian value. Bytes promote to int, so the top one is made unsigned before its
// shift: 0x80 << 24 does not fit an int. The caller keeps `at + 3` inside `bytes`.
uint32_t read32(const std::vector<uint8_t>& bytes, uint32_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void write32(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (uint32_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = mivu::tools::CheckOneOperand(argc, argv, kUsage)) return *status;
  using namespace blastra;
  // Planning runs the engine over and over, so only its errors reach stderr.
  log_set_sink([](LogLevel level, const char* text) {
    if (level == LogLevel::error) std::fprintf(stderr, "engine: %s", text);
  });
  // The plans go into this copy of the linked image; the engine memory that planning and replaying
  // change is not what gets written.
  std::vector<uint8_t> image(engine_image(), engine_image() + engine_image_size());
  for (uint32_t index = 0; index < layout::demoTable.count; ++index) {
    demos::PlannedDemo demo = demos::plan_demo(index);
    // No players means the demo never started, and the replay is skipped. Otherwise a fresh run
    // checks the plan from the first frame to the menu, without the rewinds that produced it. A
    // failure returns before OUTPUT is touched.
    if (demo.players == 0 || !demos::demo_holds(index, demo)) {
      std::fprintf(stderr, "demo planner: demo %u %s\n", index,
                   demo.players == 0 ? "does not start from the menu" : "does not play out as planned");
      return 1;
    }
    // Table entries are offsets within the heap, so the heap's place in the image is added. Length
    // and start order are stored with the keys because planning may have changed both.
    uint32_t recording = layout::heap.offset + read32(image, layout::demoTable.at(index));
    write32(image, recording + rec::frames, demo.frames);
    write32(image, recording + rec::startRow, demo.start_row);
    std::copy(demo.keys.begin(), demo.keys.end(), image.begin() + recording + rec::keys + rec::firstKey);
    std::printf("demo %u: %u players, start order %u, %u frames, %d rewinds%s\n", index, demo.players, demo.start_row,
                demo.frames, demo.rewinds,
                demo.shortened ? ", shortened: no plan held to the recording's end" : "");
  }
  std::string error;
  if (!mivu::tools::WriteWholeFile(argv[1], image.data(), image.size(), error)) {
    std::fprintf(stderr, "demo planner: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
