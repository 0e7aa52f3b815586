#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SvgDocument.h"
#include "SvgLimits.h"
#include "mivu/imagedecoder/InstanceImageDecoder.h"

namespace svgimage {

// One image-decoder instance: recognises SVG files, parses one picture and
// draws it into the host's buffers. Holds the picture of the last successful
// LoadImageFromMemory for the Decode calls that follow; calls on one object
// must not overlap (the host does not overlap them).
class SvgPicture : public mivu::addon::CInstanceImageDecoder {
 public:
  // Each Decode waits at most `drawingTimeLimit` for one of the process's
  // drawing slots and at most that long again for the drawing.
  explicit SvgPicture(const mivu::addon::IInstanceInfo& info,
                      std::chrono::milliseconds drawingTimeLimit = kDrawingTimeLimit);
  ~SvgPicture() override;

  // True when the first bytes of the file (read through the host) contain
  // "<svg" or "<?xml" before any zero byte.
  bool SupportsFile(const std::string& path) override;
  // Parses the bytes; on success `width` and `height` become the size the
  // picture reports (see ReportedSize). A failure leaves no picture.
  bool LoadImageFromMemory(const std::string& mimeType, const uint8_t* data, size_t size, uint32_t& width,
                           uint32_t& height) override;
  // Draws the picture at width x height (1 to kMaxSize each) in format 1
  // (premultiplied ARGB words) or 3 (RGBA bytes, not premultiplied). A
  // drawing past the time limit fails and runs on; until it ends, decodes
  // of this picture fail at once (see BoundedDrawing).
  bool Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
              ADDON_IMG_FMT format) override;

 private:
  const std::chrono::milliseconds m_drawingTimeLimit;
  std::unique_ptr<SvgDocument> m_document;
};

}  // namespace svgimage
