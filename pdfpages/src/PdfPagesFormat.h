#pragma once

// The numbers that shape pdfpages' folder of pages and its caches.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace pdfpages {

// Documents and rendered pages kept in the process-wide cache.
constexpr size_t kCachedDocuments = 3;
constexpr size_t kCachedPages = 8;
// A PDF is read whole into memory: larger files are refused.
constexpr int64_t kMaxPdfBytes = 268435456;
// Pixels of the longer side of a page's crop box in a page image.
constexpr uint32_t kLongestSide = 2560;
constexpr int kJpegQuality = 90;
// A page whose rendering takes longer fails, so that a host browsing the
// folder never waits on one page for long.
constexpr std::chrono::milliseconds kRenderTimeLimit{10000};
// Page files are named with this format and the page number counted from 1;
// 16 bytes hold the name of every 32-bit number.
constexpr const char* kPageNameFormat = "%04u.jpg";
constexpr size_t kPageNameBufferSize = 16;

}  // namespace pdfpages
