// Runs engine frames over a save block made of arbitrary bytes, as a restored
// save state would hand it over: no crash, no hang, nothing outside `m`.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine_log.h"
#include "engine_memory.h"
#include "program.h"
#include "runtime.h"

namespace {

constexpr int kFramesPerInput = 8;

void quiet(blastra::LogLevel, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace blastra;
  log_set_sink(quiet);
  engine_memory_reset();
  asm2C_init();
  set(layout::picturesLoaded, 1);
  program();
  size_t copied = std::min<size_t>(size, layout::saveBlock.size);
  std::memcpy(engine_memory() + layout::saveBlock.offset, data, copied);
  for (int frame = 0; frame < kFramesPerInput; ++frame) program();
  return 0;
}
