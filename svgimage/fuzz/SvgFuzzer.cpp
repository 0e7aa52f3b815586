// Load and decode of svgimage over arbitrary bytes, through the instance's
// call table as the host drives it, with librsvg in the worker program of
// this build (<build>/lib/svgimage-worker). The first byte picks the pixel
// format, the next two the wanted size; the rest is the file. Decodes are
// kept small and a worker gets a second for each request, so that each
// input runs quickly; what a worker does with a picture (crash, limits)
// the add-on reports as it reports any.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "ImageDecoderHostRecords.h"
#include "SvgPicture.h"
#include "WorkerProgram.h"

namespace {

constexpr uint32_t kLargestFuzzDecode = 128;

svgimage::WorkerPool& Workers() {
  static svgimage::WorkerPool workers([] {
    svgimage::WorkerSettings settings;
    settings.program = (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" /
                        svgimage::kWorkerProgramName)
                           .string();
    settings.timeLimit = std::chrono::seconds(1);
    settings.poolSize = 1;
    return settings;
  }());
  return workers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) {
    return 0;
  }
  mivu::addon_test::ImageDecoderHostRecords host("fuzz");
  svgimage::SvgPicture picture{host.Info(), Workers()};
  const ADDON_IMG_FMT format = (data[0] & 1) ? ADDON_IMG_FMT_RGBA8 : ADDON_IMG_FMT_A8R8G8B8;
  uint32_t width = data[1];
  uint32_t height = data[2];
  if (!host.table.load_image_from_memory(host.record.instance, nullptr, data + 3, size - 3, &width, &height)) {
    return 0;
  }
  width = std::min(width, kLargestFuzzDecode);
  height = std::min(height, kLargestFuzzDecode);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  host.table.decode(host.record.instance, pixels.data(), pixels.size(), width, height, width * 4, format);
  return 0;
}
