#pragma once

#include <cstdint>
#include <vector>

namespace poppler {
class image;
}

namespace pdfpages {

// Encodes a rendered 32-bit ARGB page image as a baseline JPEG of quality 90
// (three components, alpha dropped) and replaces `out` with it. False, with
// `out` untouched and a log line, when the encoder fails (an image without
// pixels, memory running out); the process goes on.
bool EncodeJpeg(const poppler::image& image, std::vector<uint8_t>& out);

}  // namespace pdfpages
