#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "UniqueFd.h"

namespace svgimage {

// The memory a worker draws one picture into, shared with the add-on:
// width x height premultiplied native-endian ARGB words, rows width x 4
// bytes apart, zero (transparent) when made. Sealed against shrinking and
// growing, so that a worker cannot make the add-on's reading of it fault;
// the add-on maps it for reading only.
class SharedPixels {
 public:
  // Null with the reason in `error` when the system gives no such memory.
  static std::unique_ptr<SharedPixels> Create(uint32_t width, uint32_t height, std::string& error);
  ~SharedPixels();
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  // The descriptor to hand to the worker (close-on-exec).
  int Descriptor() const { return m_memory.Get(); }
  // Row `y` (0 to height - 1): width pixels of 4 bytes.
  const uint8_t* Row(uint32_t y) const { return m_pixels + static_cast<size_t>(y) * m_width * 4; }

 private:
  SharedPixels(UniqueFd memory, const uint8_t* pixels, size_t size, uint32_t width);

  UniqueFd m_memory;
  const uint8_t* m_pixels;
  size_t m_size;
  uint32_t m_width;
};

}  // namespace svgimage
