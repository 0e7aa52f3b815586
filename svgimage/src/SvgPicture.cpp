#include "SvgPicture.h"

#include <cstring>

#include "PictureSize.h"
#include "PixelConversion.h"
#include "SvgLimits.h"
#include "mivu/Log.h"
#include "mivu/vfs/File.h"

namespace svgimage {

namespace {

bool ContentLooksLikeSvg(const char* content) {
  return std::strstr(content, "<svg") != nullptr || std::strstr(content, "<?xml") != nullptr;
}

}  // namespace

SvgPicture::SvgPicture(const mivu::addon::IInstanceInfo& info, std::chrono::milliseconds drawingTimeLimit)
    : CInstanceImageDecoder(info), m_drawingTimeLimit(drawingTimeLimit) {}

SvgPicture::~SvgPicture() = default;

bool SvgPicture::SupportsFile(const std::string& path) {
  mivu::vfs::CFile file;
  if (!file.OpenFile(path, 0)) {
    return false;
  }
  // One byte more than is read, so the content always ends with a zero.
  char content[kSniffBytes + 1] = {};
  const bool read = file.Read(content, kSniffBytes) >= 1;
  file.Close();
  return read && ContentLooksLikeSvg(content);
}

bool SvgPicture::LoadImageFromMemory(const std::string&, const uint8_t* data, size_t size, uint32_t& width,
                                     uint32_t& height) {
  m_document.reset();
  std::string refusal;
  m_document = SvgDocument::LoadFromData(data, size, &refusal, m_drawingTimeLimit);
  if (!refusal.empty()) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Refusing SVG data: %s", "LoadImageFromMemory", refusal.c_str());
    return false;
  }
  if (!m_document) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Failed to parse SVG data", "LoadImageFromMemory");
    return false;
  }
  const PictureSize reported = ReportedSize(m_document->Width(), m_document->Height(), width, height);
  width = reported.width;
  height = reported.height;
  return true;
}

bool SvgPicture::Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
                        ADDON_IMG_FMT format) {
  if (!m_document) {
    return false;
  }
  if (format != ADDON_IMG_FMT_A8R8G8B8 && format != ADDON_IMG_FMT_RGBA8) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Unsupported target format (%d), only ADDON_IMG_FMT_RGBA8/A8R8G8B8 are implemented",
              "Decode", static_cast<int>(format));
    return false;
  }
  mivu::Log(ADDON_LOG_DEBUG, "%s: Mivu requested decode at %ux%u", "Decode", width, height);
  if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Refusing implausible decode size %ux%u", "Decode", width, height);
    return false;
  }
  const uint64_t needed = static_cast<uint64_t>(height - 1) * pitch + static_cast<uint64_t>(width) * 4;
  if (needed > size) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Output buffer too small: %ux%u at pitch %u reaches %zu bytes, was given %zu",
              "Decode", width, height, pitch, static_cast<size_t>(needed), size);
    return false;
  }
  if (const std::string refusal = m_document->DrawingRefusal(width, height); !refusal.empty()) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Refusing to draw the SVG: %s", "Decode", refusal.c_str());
    return false;
  }
  const BoundedDrawing::Result drawn = m_document->RenderToBitmap(width, height);
  switch (drawn.outcome) {
    case BoundedDrawing::Outcome::kDrawn:
      break;
    case BoundedDrawing::Outcome::kPastTimeLimit:
      mivu::Log(ADDON_LOG_ERROR, "%s: Drawing the SVG took longer than %g s; giving up", "Decode",
                std::chrono::duration<double>(m_drawingTimeLimit).count());
      return false;
    case BoundedDrawing::Outcome::kStillDrawing:
      mivu::Log(ADDON_LOG_ERROR, "%s: An earlier drawing of this SVG past its time limit is still running",
                "Decode");
      return false;
    case BoundedDrawing::Outcome::kTooManyLate:
      mivu::Log(ADDON_LOG_ERROR, "%s: %d drawings past their time limit are still running; not starting another",
                "Decode", kDrawingSlots);
      return false;
    case BoundedDrawing::Outcome::kNoFreeSlot:
      mivu::Log(ADDON_LOG_ERROR, "%s: %d other drawings were still running after %g s; not starting another",
                "Decode", kDrawingSlots, std::chrono::duration<double>(m_drawingTimeLimit).count());
      return false;
  }
  const SvgBitmap& bitmap = drawn.bitmap;
  if (!bitmap.Valid()) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Rendering SVG to %ux%u failed", "Decode", width, height);
    return false;
  }
  const auto copyRow = format == ADDON_IMG_FMT_A8R8G8B8 ? CopyPremultipliedRow : CopyUnpremultipliedRow;
  for (uint32_t y = 0; y < height; ++y) {
    copyRow(bitmap.Row(y), pixels + static_cast<size_t>(y) * pitch, width);
  }
  return true;
}

}  // namespace svgimage
