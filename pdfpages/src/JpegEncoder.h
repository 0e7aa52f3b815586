#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pdfpages {

// A rendered page: `height` rows of `width` pixels of three bytes (red,
// green, blue), each row `stride` bytes after the one above it.
struct RgbRows {
  const uint8_t* pixels;
  int32_t width;
  int32_t height;
  size_t stride;
};

// Encodes the rows as a baseline JPEG of quality 90 (three components),
// straight from the page's memory, and replaces `out` with it. The encoder
// writes into `memory` first, growing it as needed; kept from one picture to
// the next, it is not mapped and faulted in anew for each. False, with `out`
// untouched and a log line, when the encoder fails (an image without pixels,
// memory running out); the process goes on.
bool EncodeJpeg(const RgbRows& image, std::vector<uint8_t>& memory, std::vector<uint8_t>& out);

}  // namespace pdfpages
