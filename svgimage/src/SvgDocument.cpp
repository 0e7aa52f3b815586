#include "SvgDocument.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "SvgContentBudget.h"
#include "SvgLimits.h"
#include "mivu/tools/Resident.h"

namespace svgimage {

namespace {

// Pixels per unit at 96 dpi; no value for the units that depend on the
// surroundings (percent, em, ex).
std::optional<double> AbsolutePixels(const RsvgLength& length) {
  switch (length.unit) {
    case RSVG_UNIT_PX:
      return length.length;
    case RSVG_UNIT_IN:
      return length.length * 96.0;
    case RSVG_UNIT_CM:
      return length.length * 96.0 / 2.54;
    case RSVG_UNIT_MM:
      return length.length * 96.0 / 25.4;
    case RSVG_UNIT_PT:
      return length.length * 96.0 / 72.0;
    case RSVG_UNIT_PC:
      return length.length * 96.0 / 6.0;
    default:
      return std::nullopt;
  }
}

bool FontRelative(const RsvgLength& length) { return length.unit == RSVG_UNIT_EM || length.unit == RSVG_UNIT_EX; }

// The measuring viewport of the drawing's extent; percentages resolve
// against it the same way when the drawing is rendered.
constexpr RsvgRectangle kUnitViewport = {0.0, 0.0, 1.0, 1.0};

// What the root element says. `needsExtent` tells whether that leaves the
// size to the drawing's extent.
SvgDimensions ReadDimensions(RsvgHandle* handle, bool& needsExtent) {
  gboolean hasWidth = FALSE;
  gboolean hasHeight = FALSE;
  gboolean hasViewBox = FALSE;
  RsvgLength width{};
  RsvgLength height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);

  SvgDimensions dimensions;
  // librsvg resolves both sides when neither is a percentage, em and ex by
  // the root element's font size; otherwise a side in an absolute unit is
  // kept on its own, to follow the viewBox's aspect.
  double pixelWidth = 0;
  double pixelHeight = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pixelWidth, &pixelHeight)) {
    dimensions.width = pixelWidth;
    dimensions.height = pixelHeight;
  } else if (hasViewBox && viewBox.width > 0 && viewBox.height > 0 &&
             ((hasWidth && FontRelative(width)) || (hasHeight && FontRelative(height)))) {
    // One side in em or ex beside a percentage: librsvg resolves that only
    // in whole pixels (with a viewBox it measures nothing); the other side
    // follows the viewBox's aspect, unrounded as librsvg's own sizing has it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    RsvgDimensionData whole{};
    rsvg_handle_get_dimensions(handle, &whole);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (hasWidth && FontRelative(width)) {
      dimensions.width = whole.width;
    } else {
      dimensions.height = whole.height;
    }
  } else {
    if (hasWidth) {
      dimensions.width = AbsolutePixels(width);
    }
    if (hasHeight) {
      dimensions.height = AbsolutePixels(height);
    }
  }
  if (hasViewBox) {
    dimensions.viewBoxWidth = viewBox.width;
    dimensions.viewBoxHeight = viewBox.height;
  }
  needsExtent = !(dimensions.width && dimensions.height) && !hasViewBox;
  return dimensions;
}

// The extent of what the document draws; empty when librsvg cannot say.
RsvgRectangle MeasureDrawing(RsvgHandle* handle) {
  RsvgRectangle drawing{};
  RsvgRectangle logical{};
  if (!rsvg_handle_get_geometry_for_layer(handle, nullptr, &kUnitViewport, &drawing, &logical, nullptr)) {
    return {};
  }
  return drawing;
}

std::string Seconds(std::chrono::milliseconds duration) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g s", std::chrono::duration<double>(duration).count());
  return text;
}

bool Usable(float value) { return std::isfinite(value) && value > 0; }

// Where the picture goes on the bitmap.
struct Placement {
  double pictureWidth = 0;
  double pictureHeight = 0;
  // The size is the drawing's extent, whose top-left corner is at drawingX,
  // drawingY.
  bool fromDrawing = false;
  double drawingX = 0;
  double drawingY = 0;
};

// The whole picture stretched to width x height; empty when cairo or
// librsvg fail.
SvgBitmap Draw(RsvgHandle* handle, uint32_t width, uint32_t height, const Placement& placement) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  SvgBitmap bitmap(surface);

  RsvgRectangle viewport = {0.0, 0.0, placement.pictureWidth, placement.pictureHeight};
  cairo_t* context = cairo_create(surface);
  cairo_scale(context, width / placement.pictureWidth, height / placement.pictureHeight);
  if (placement.fromDrawing) {
    cairo_translate(context, -placement.drawingX, -placement.drawingY);
    viewport = kUnitViewport;
  }
  const bool drawn = rsvg_handle_render_document(handle, context, &viewport, nullptr);
  const bool cairoFine = cairo_status(context) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(context);
  cairo_surface_flush(surface);
  if (!drawn || !cairoFine) {
    return {};
  }
  return bitmap;
}

}  // namespace

void SvgDocument::KeepLibraryResident() {
  mivu::tools::KeepObjectResident(reinterpret_cast<const void*>(&rsvg_handle_new_from_stream_sync));
}

std::unique_ptr<SvgDocument> SvgDocument::LoadFromData(const uint8_t* data, size_t size, std::string* refusal,
                                                       std::chrono::milliseconds drawingTimeLimit) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(G_MAXSSIZE)) {
    return nullptr;
  }
  const ContentBudgetVerdict verdict = CheckContentBudget(data, size);
  if (verdict.outcome != ContentBudgetVerdict::Outcome::kFits) {
    if (refusal != nullptr) {
      *refusal = verdict.reason;
    }
    return nullptr;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(data, static_cast<gssize>(size), nullptr);
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, nullptr);
  g_object_unref(stream);
  if (handle == nullptr) {
    return nullptr;
  }
  rsvg_handle_set_dpi(handle, 96.0);
  std::unique_ptr<SvgDocument> document(new SvgDocument(handle, drawingTimeLimit));
  std::string reason;
  if (!document->ReadSize(reason)) {
    if (refusal != nullptr) {
      *refusal = reason;
    }
    return nullptr;
  }
  document->m_pixels = verdict.pixels->At(document->ViewportArea());
  return document;
}

SvgDocument::SvgDocument(RsvgHandle* handle, std::chrono::milliseconds drawingTimeLimit) : m_handle(handle) {
  m_drawing.SetTimeLimit(drawingTimeLimit);
}

std::shared_ptr<RsvgHandle> SvgDocument::SharedHandle() const {
  return std::shared_ptr<RsvgHandle>(static_cast<RsvgHandle*>(g_object_ref(m_handle)), g_object_unref);
}

bool SvgDocument::ReadSize(std::string& refusal) {
  bool needsExtent = false;
  SvgDimensions dimensions = ReadDimensions(m_handle, needsExtent);
  if (needsExtent) {
    // Measuring the drawing lays out all its text, which may take as long
    // as drawing it.
    const std::shared_ptr<RsvgHandle> handle = SharedHandle();
    const auto extent = std::make_shared<RsvgRectangle>();
    switch (m_drawing.Draw([handle, extent] {
                       *extent = MeasureDrawing(handle.get());
                       return SvgBitmap();
                     }).outcome) {
      case BoundedDrawing::Outcome::kDrawn:
        break;
      case BoundedDrawing::Outcome::kPastTimeLimit:
        refusal = "measuring its drawing took longer than " + Seconds(m_drawing.TimeLimit());
        return false;
      case BoundedDrawing::Outcome::kStillDrawing:
      case BoundedDrawing::Outcome::kTooManyLate:
        refusal = "it needs measuring, and " + std::to_string(kDrawingSlots) +
                  " drawings past their time limit are still running";
        return false;
      case BoundedDrawing::Outcome::kNoFreeSlot:
        refusal = "it needs measuring, and " + std::to_string(kDrawingSlots) +
                  " other drawings were still running after " + Seconds(m_drawing.TimeLimit());
        return false;
    }
    dimensions.drawingWidth = extent->width;
    dimensions.drawingHeight = extent->height;
    m_drawingX = extent->x;
    m_drawingY = extent->y;
  }
  m_size = ComputeIntrinsicSize(dimensions);
  m_viewBoxWidth = dimensions.viewBoxWidth;
  m_viewBoxHeight = dimensions.viewBoxHeight;
  return true;
}

SvgDocument::~SvgDocument() { g_object_unref(m_handle); }

double SvgDocument::ViewportArea() const {
  const bool sized = Usable(Width()) && Usable(Height());
  const double width = sized ? m_size.width : kFallbackSize;
  const double height = sized ? m_size.height : kFallbackSize;
  if (m_size.fromDrawing || !m_viewBoxWidth || !m_viewBoxHeight || !(*m_viewBoxWidth > 0) ||
      !(*m_viewBoxHeight > 0)) {
    return width * height;
  }
  // The viewBox is stretched into the picture by the larger of its two
  // ratios at most (by the smaller when it keeps its aspect within).
  const double stretch = std::max(width / *m_viewBoxWidth, height / *m_viewBoxHeight);
  return width * height / (stretch * stretch);
}

std::string SvgDocument::DrawingRefusal(uint32_t width, uint32_t height) const {
  const double drawn = static_cast<double>(width) * height;
  const double total = m_pixels.perPixel * drawn + m_pixels.fixed;
  const double peak = m_pixels.peakPerPixel * drawn;
  char text[200];
  if (!(total <= kMaxDrawnPixels)) {
    std::snprintf(text, sizeof(text),
                  "its patterns, filters and images would take librsvg %.3g pixels at %ux%u, more than %.0f", total,
                  width, height, kMaxDrawnPixels);
  } else if (!(peak <= kMaxHeldPixels)) {
    std::snprintf(text, sizeof(text),
                  "one of its patterns or filters would hold %.3g pixels at once at %ux%u, more than %.0f", peak,
                  width, height, kMaxHeldPixels);
  } else {
    return "";
  }
  return text;
}

BoundedDrawing::Result SvgDocument::RenderToBitmap(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > kMaxSize || height > kMaxSize || !DrawingRefusal(width, height).empty()) {
    return {};
  }
  const bool sized = Usable(Width()) && Usable(Height());
  Placement placement;
  placement.pictureWidth = sized ? m_size.width : kFallbackSize;
  placement.pictureHeight = sized ? m_size.height : kFallbackSize;
  placement.fromDrawing = sized && m_size.fromDrawing;
  placement.drawingX = m_drawingX;
  placement.drawingY = m_drawingY;
  const std::shared_ptr<RsvgHandle> handle = SharedHandle();
  return m_drawing.Draw([handle, width, height, placement] { return Draw(handle.get(), width, height, placement); });
}

}  // namespace svgimage
