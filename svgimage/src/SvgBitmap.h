#pragma once

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace svgimage {

// A rendered picture: premultiplied native-endian 32-bit ARGB pixels in rows
// Stride() bytes apart. Owns its pixels.
class SvgBitmap {
 public:
  // An empty bitmap (no pixels).
  SvgBitmap() = default;
  // Takes over a cairo image surface of format ARGB32.
  explicit SvgBitmap(cairo_surface_t* surface);

  bool Valid() const { return m_surface != nullptr; }
  uint32_t Width() const;
  uint32_t Height() const;
  uint32_t Stride() const;
  // Row `y` (0 to Height() - 1), Width() pixels of 4 bytes.
  const uint8_t* Row(uint32_t y) const;

 private:
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const;
  };
  std::unique_ptr<cairo_surface_t, SurfaceRelease> m_surface;
};

}  // namespace svgimage
