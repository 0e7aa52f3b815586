#include "RsvgPicture.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <optional>

#include "SvgLimits.h"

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

// Draws the whole picture stretched to width x height onto `pixels`.
bool DrawOnto(RsvgHandle* handle, uint8_t* pixels, uint32_t width, uint32_t height, const Placement& placement) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      pixels, CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height), static_cast<int>(width) * 4);
  cairo_t* context = cairo_create(surface);
  RsvgRectangle viewport = {0.0, 0.0, placement.pictureWidth, placement.pictureHeight};
  cairo_scale(context, width / placement.pictureWidth, height / placement.pictureHeight);
  if (placement.fromDrawing) {
    cairo_translate(context, -placement.drawingX, -placement.drawingY);
    viewport = kUnitViewport;
  }
  const bool drawn = rsvg_handle_render_document(handle, context, &viewport, nullptr);
  const bool cairoFine = cairo_status(context) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(context);
  cairo_surface_flush(surface);
  const bool surfaceFine = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn && cairoFine && surfaceFine;
}

}  // namespace

std::unique_ptr<RsvgPicture> RsvgPicture::Parse(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(G_MAXSSIZE)) {
    return nullptr;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(data, static_cast<gssize>(size), nullptr);
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, nullptr);
  g_object_unref(stream);
  if (handle == nullptr) {
    return nullptr;
  }
  rsvg_handle_set_dpi(handle, 96.0);
  std::unique_ptr<RsvgPicture> picture(new RsvgPicture(handle));
  picture->ReadSize();
  return picture;
}

RsvgPicture::RsvgPicture(RsvgHandle* handle) : m_handle(handle) {}

RsvgPicture::~RsvgPicture() { g_object_unref(m_handle); }

void RsvgPicture::ReadSize() {
  bool needsExtent = false;
  SvgDimensions dimensions = ReadDimensions(m_handle, needsExtent);
  if (needsExtent) {
    const RsvgRectangle extent = MeasureDrawing(m_handle);
    dimensions.drawingWidth = extent.width;
    dimensions.drawingHeight = extent.height;
    m_drawingX = extent.x;
    m_drawingY = extent.y;
  }
  m_size = ComputeIntrinsicSize(dimensions);
}

bool RsvgPicture::Draw(uint8_t* pixels, uint32_t width, uint32_t height) const {
  if (width == 0 || height == 0 || width > kMaxSize || height > kMaxSize) {
    return false;
  }
  const bool sized = Usable(static_cast<float>(m_size.width)) && Usable(static_cast<float>(m_size.height));
  Placement placement;
  placement.pictureWidth = sized ? m_size.width : kFallbackSize;
  placement.pictureHeight = sized ? m_size.height : kFallbackSize;
  placement.fromDrawing = sized && m_size.fromDrawing;
  placement.drawingX = m_drawingX;
  placement.drawingY = m_drawingY;
  return DrawOnto(m_handle, pixels, width, height, placement);
}

}  // namespace svgimage
