/*
 * Maps selector and offset through `selectorBase`, in 64 bits so the sum cannot wrap.
 */
#include "segments.h"

#include "engine_memory.h"

namespace blastra {

uint64_t segment_address(uint32_t selector, uint32_t offset) {
  // The + 1 makes even a zero-byte span fail.
  if (selector >= layout::kSelectorSlots) return uint64_t{layout::kEngineMemorySize} + 1;
  return uint64_t{get(layout::selectorBase, selector)} + offset;
}

}  // namespace blastra
