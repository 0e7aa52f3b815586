#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "BoundedDrawing.h"
#include "IntrinsicSize.h"
#include "SvgBitmap.h"
#include "SvgDrawnPixels.h"
#include "SvgLimits.h"

typedef struct _RsvgHandle RsvgHandle;

namespace svgimage {

// One parsed SVG document (librsvg), with its intrinsic size and rendering.
//
// Parsing is confined to the given bytes: there is no base file, so
// references to other files, XInclude and imports are refused; librsvg's
// own limits (nesting, element count, file size) stay in force, and a
// document that would need librsvg's memory or time out of proportion to its
// size never reaches librsvg (SvgContentBudget.h).
class SvgDocument {
 public:
  // Keeps librsvg loaded for the rest of the process. librsvg registers its
  // types with GObject, which is never unloaded; were librsvg unloaded with
  // the add-on file and loaded again, registering them a second time would
  // abort the process. Call once before the first document.
  static void KeepLibraryResident();

  // Parses `size` bytes at `data` (not kept). Null when they are no SVG
  // document librsvg accepts, when they pass the content budget, or when a
  // document without a size of its own cannot be measured within
  // `drawingTimeLimit` (measuring lays out all its text); then *refusal
  // (when given) says why, else it is left empty. The document's drawings
  // are bounded by `drawingTimeLimit` too.
  static std::unique_ptr<SvgDocument> LoadFromData(const uint8_t* data, size_t size, std::string* refusal = nullptr,
                                                   std::chrono::milliseconds drawingTimeLimit = kDrawingTimeLimit);
  ~SvgDocument();

  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The intrinsic size in pixels (single precision; may be 0 when the
  // document has none, or infinite when its size overflows a float).
  float Width() const { return static_cast<float>(m_size.width); }
  float Height() const { return static_cast<float>(m_size.height); }

  // The whole picture stretched to width x height on a transparent
  // background. A picture without a usable size (0, negative or not finite)
  // is drawn as kFallbackSize x kFallbackSize. The bitmap is empty when
  // cairo or librsvg fail. A drawing past the time limit goes on with the
  // document's librsvg handle (which it keeps alive past the document) until
  // it ends on its own; until then this document draws nothing (see
  // BoundedDrawing).
  BoundedDrawing::Result RenderToBitmap(uint32_t width, uint32_t height);

  // Why drawing the picture at width x height would make librsvg allocate
  // more than kMaxDrawnPixels (then RenderToBitmap draws nothing); empty
  // when it would not.
  std::string DrawingRefusal(uint32_t width, uint32_t height) const;

 private:
  SvgDocument(RsvgHandle* handle, std::chrono::milliseconds drawingTimeLimit);
  // Reads the intrinsic size, measuring the drawing when the root element
  // leaves the size to it. False, with the reason, when measuring ran out of
  // time or could not start.
  bool ReadSize(std::string& refusal);
  // The picture's viewport in the root's user units, squared.
  double ViewportArea() const;
  // A reference of the handle's own, for a drawing that may outlive this
  // document.
  std::shared_ptr<RsvgHandle> SharedHandle() const;

  RsvgHandle* m_handle;
  IntrinsicSize m_size;
  // Top-left corner of the drawing, used when the size is the drawing's extent.
  double m_drawingX = 0;
  double m_drawingY = 0;
  // The root's viewBox, when it has one.
  std::optional<double> m_viewBoxWidth;
  std::optional<double> m_viewBoxHeight;
  // What drawing it allocates, by the size it is drawn at.
  DrawnPixels::Cost m_pixels;
  BoundedDrawing m_drawing;
};

}  // namespace svgimage
