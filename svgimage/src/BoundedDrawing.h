#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "SvgBitmap.h"

namespace svgimage {

// Runs `draw` within a time limit.
//
// A small picture can keep librsvg drawing for minutes (300 <use> elements
// of a large blurred rectangle in 5 KB), which would stall a host browsing
// it, and librsvg cannot be told to stop. So the drawing runs on a thread of
// its own and the caller waits at most `limit`. A drawing past its limit goes
// on to its end on that thread and its bitmap is dropped there; `draw` must
// therefore own everything it uses, which it keeps until then. The code of
// this file stays loaded for the rest of the process, since the thread may
// outlive the add-on's unloading. Safe to call from several threads.
//
// The bitmap `draw` made (empty when it failed, threw, or no thread could be
// started), or nothing when it took longer than `limit`.
std::optional<SvgBitmap> DrawWithin(std::chrono::milliseconds limit, std::function<SvgBitmap()> draw);

}  // namespace svgimage
