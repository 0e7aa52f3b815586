#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Where the encoder writes a picture before it is copied out, kept from one
// picture to the next. Its room is made without writing to it, so only the
// bytes pictures take are ever faulted in: a fresh page of memory costs more
// than the bytes written to it.
class CEncoderMemory {
 public:
  uint8_t* Data() { return m_bytes.get(); }
  size_t Size() const { return m_size; }
  // Room for `size` bytes, the first `kept` of them copied over; false,
  // with the memory as it was, when memory runs out.
  bool Grow(size_t size, size_t kept);

 private:
  std::unique_ptr<uint8_t[]> m_bytes;
  size_t m_size = 0;
};

// Encodes the rows as a baseline JPEG of quality 90 (three components),
// straight from the page's memory, and replaces `out` with it: in `out`'s
// own memory when it has room, else in new memory with room for a typical
// page (1 MiB) or the next power of two. The encoder writes into `memory`
// first: room for half a byte a pixel at once (pages of text and figures
// take a tenth of that), doubled when a picture needs more. False, with
// `out` untouched and a log line, when the encoder fails (an image without
// pixels, memory running out); the process goes on.
bool EncodeJpeg(const RgbRows& image, CEncoderMemory& memory, std::vector<uint8_t>& out);

}  // namespace pdfpages
