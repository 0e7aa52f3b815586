#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "WorkerPool.h"
#include "mivu/imagedecoder/InstanceImageDecoder.h"

namespace svgimage {

// One image-decoder instance: recognises SVG files, has a worker read one
// picture and draws it into the host's buffers through a worker. Keeps the
// bytes of the last successful LoadImageFromMemory for the Decode calls that
// follow (a worker other than the one that read them may draw them). Calls
// on one object must not overlap (the host does not overlap them).
class SvgPicture : public mivu::addon::CInstanceImageDecoder {
 public:
  // `workers` must outlive the object.
  SvgPicture(const mivu::addon::IInstanceInfo& info, WorkerPool& workers);
  ~SvgPicture() override;

  // True when the first bytes of the file (read through the host) contain
  // "<svg" or "<?xml" before any zero byte.
  bool SupportsFile(const std::string& path) override;
  // Has a worker parse the bytes; on success `width` and `height` become the
  // size the picture reports (see ReportedSize). A failure leaves no picture.
  bool LoadImageFromMemory(const std::string& mimeType, const uint8_t* data, size_t size, uint32_t& width,
                           uint32_t& height) override;
  // Has a worker draw the picture at width x height (1 to kMaxSize each) and
  // hands it over in format 1 (premultiplied ARGB words) or 3 (RGBA bytes,
  // not premultiplied). A failure writes nothing into `pixels`.
  bool Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
              ADDON_IMG_FMT format) override;

 private:
  WorkerPool& m_workers;
  std::vector<uint8_t> m_document;
  // The pool's name of the document loaded; 0 for none.
  uint64_t m_documentName = 0;
};

}  // namespace svgimage
