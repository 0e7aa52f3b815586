// Selector and offset to engine-memory offset: `m` + `selectorBase`[s] + o.
#pragma once

#include <cstdint>

namespace blastra {

// Engine-memory offset addressed by `selector`:`offset`. A selector outside
// the 128-entry table answers an offset past the end of `m`, so any access
// through it is refused as a fault.
uint64_t segment_address(uint32_t selector, uint32_t offset);

}  // namespace blastra
