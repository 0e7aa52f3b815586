#pragma once

#include <cstdint>

namespace svgimage {

// The size a picture without a size of its own reports and renders at.
constexpr uint32_t kFallbackSize = 512;
// The longest side a picture reports, and the largest decode accepted.
constexpr uint32_t kMaxSize = 4096;
// The file test looks for its markers in this many first bytes.
constexpr size_t kSniffBytes = 511;

}  // namespace svgimage
