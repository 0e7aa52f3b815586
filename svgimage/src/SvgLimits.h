#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace svgimage {

// The size a picture without a size of its own reports and renders at.
constexpr uint32_t kFallbackSize = 512;
// The longest side a picture reports, and the largest decode accepted.
constexpr uint32_t kMaxSize = 4096;
// The file test looks for its markers in this many first bytes.
constexpr size_t kSniffBytes = 511;

// What bounds librsvg. It parses, measures and draws every picture in a
// worker process (svgimage-worker), since no estimate made beforehand bounds
// what librsvg multiplies (pattern tiles scaled by <use> elements and
// markers, decoded data: images, fine dashes, masks, filter octaves), and
// nothing in the host's process survives a panic inside librsvg.

// The longest the add-on waits for a worker to read a picture, or to draw
// it; then the worker is ended. Some small pictures take librsvg minutes
// (300 <use> elements of a 4000 x 4000 rectangle under a Gaussian blur, 5 KB,
// ran past 100 s) or weeks (a turbulence of 10^8 octaves, 248 bytes).
constexpr std::chrono::milliseconds kDrawingTimeLimit{10000};
// A worker's data segment (its heap and private mappings: what librsvg,
// cairo and the image loaders allocate). The pictures that once took
// librsvg gigabytes (a pattern tile scaled 3000 times by a <use>, a 20000 x
// 20000 data: raster, a 0.1 dash along a long line) reach it within a few
// seconds; diagrams of shadowed boxes at 1920 x 1080 take under 100 MB.
constexpr uint64_t kWorkerMemoryLimit = uint64_t{1} << 30;
// A worker's processor time over its whole life, for when the add-on cannot
// end it (a host stopped in a debugger). A worker that has used half of it
// is replaced before its next request, so that no request meets it.
constexpr uint32_t kWorkerProcessorSeconds = 600;
// The longest the add-on waits for a new worker to say that it is ready
// (loading librsvg takes a few tens of milliseconds; many times that on a
// busy machine or in a sanitizer build).
constexpr std::chrono::seconds kWorkerStartLimit{60};
// Workers kept at most, however many processors the machine has: each may
// hold up to kWorkerMemoryLimit while it draws.
constexpr size_t kMostWorkers = 8;

}  // namespace svgimage
