/*
 * Holds the static block `m` and funnels bulk and typed accesses through `engine_span`, the one
 * bounds check. A static object copies the image in while the core loads, and a later reset
 * repeats that copy and restarts the fault count.
 */
#include "engine_memory.h"

#include <algorithm>

#include "engine_image.h"
#include "engine_log.h"

namespace blastra {
namespace {

using layout::kEngineMemorySize;

// Faults are counted always but logged only this often after a reset, so a
// broken state cannot flood the log once per frame.
constexpr uint32_t kLoggedFaults = 16;

alignas(16) uint8_t m[kEngineMemorySize];
uint32_t fault_count = 0;

struct LoadImage {
  LoadImage() { engine_memory_reset(); }
};
const LoadImage load_image_with_the_core;

}  // namespace

uint8_t* engine_memory() { return m; }

const uint8_t* engine_image() { return blastra_engine_image_bytes; }

uint32_t engine_image_size() {
  return static_cast<uint32_t>(blastra_engine_image_end - blastra_engine_image_bytes);
}

void engine_memory_reset() {
  // A shorter image leaves a tail that is zeroed below; a longer one is cut to the size of `m`.
  uint32_t size = std::min(engine_image_size(), kEngineMemorySize);
  if (size != kEngineMemorySize) {
    log_error("engine image has %u bytes, expected %u\n", engine_image_size(), kEngineMemorySize);
  }
  std::memcpy(m, engine_image(), size);
  std::memset(m + size, 0, kEngineMemorySize - size);
  fault_count = 0;
}

uint32_t engine_memory_faults() { return fault_count; }

void engine_memory_fault(uint64_t offset, uint64_t size) {
  if (fault_count < kLoggedFaults) {
    log_error("engine memory access outside m refused: offset 0x%llx, %llu bytes\n",
              static_cast<unsigned long long>(offset), static_cast<unsigned long long>(size));
  }
  // Stops at the maximum, since wrapping to 0 would start the logging again.
  if (fault_count != UINT32_MAX) ++fault_count;
}

uint8_t* engine_span(uint64_t offset, uint64_t size) {
  // Subtracting after the first test avoids `offset + size`, which could wrap past 64 bits and
  // pass. Zero bytes at the very end are accepted.
  if (offset > kEngineMemorySize || size > kEngineMemorySize - offset) {
    engine_memory_fault(offset, size);
    return nullptr;
  }
  return m + offset;
}

void fill_bytes(uint64_t offset, uint8_t value, uint64_t size) {
  uint8_t* bytes = engine_span(offset, size);
  if (bytes != nullptr) std::memset(bytes, value, size);
}

void copy_bytes(uint64_t destination, uint64_t source, uint64_t size) {
  uint8_t* to = engine_span(destination, size);
  uint8_t* from = engine_span(source, size);
  // Ranges may overlap, hence memmove.
  if (to != nullptr && from != nullptr) std::memmove(to, from, size);
}

}  // namespace blastra
