#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "IntrinsicSize.h"

typedef struct _RsvgHandle RsvgHandle;

namespace svgimage {

// One SVG document parsed by librsvg, in a worker, with its size and its
// drawing.
//
// Parsing is confined to the given bytes: there is no base file, so
// references to other files, XInclude and imports are refused; librsvg's
// own limits (nesting, element count, file size) stay in force, and the
// worker's limits bound the rest.
class RsvgPicture {
 public:
  // Parses `size` bytes at `data` (not kept) and reads the size, measuring
  // the drawing when the root element leaves the size to it (which lays out
  // all its text). Null when librsvg does not take them.
  static std::unique_ptr<RsvgPicture> Parse(const uint8_t* data, size_t size);
  ~RsvgPicture();
  RsvgPicture(const RsvgPicture&) = delete;
  RsvgPicture& operator=(const RsvgPicture&) = delete;

  // The intrinsic size in pixels (0 when the document has none).
  const IntrinsicSize& Size() const { return m_size; }

  // Draws the whole picture stretched to width x height onto `pixels`:
  // premultiplied native-endian ARGB words in rows width x 4 bytes apart,
  // transparent where nothing is drawn. A picture without a usable size (0,
  // negative or not finite in single precision) is drawn as kFallbackSize x
  // kFallbackSize. False when cairo or librsvg fail.
  bool Draw(uint8_t* pixels, uint32_t width, uint32_t height) const;

 private:
  explicit RsvgPicture(RsvgHandle* handle);
  void ReadSize();

  RsvgHandle* m_handle;
  IntrinsicSize m_size;
  // Top-left corner of the drawing, used when the size is the drawing's extent.
  double m_drawingX = 0;
  double m_drawingY = 0;
};

}  // namespace svgimage
