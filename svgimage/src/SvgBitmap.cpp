/*
 * Reads a picture's size and pixels straight from the cairo surface it owns, which is released
 * together with the bitmap.
 */
#include "SvgBitmap.h"

#include <cairo.h>

namespace svgimage {

SvgBitmap::SvgBitmap(cairo_surface_t* surface) : m_surface(surface) {}

void SvgBitmap::SurfaceRelease::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

uint32_t SvgBitmap::Width() const { return static_cast<uint32_t>(cairo_image_surface_get_width(m_surface.get())); }

uint32_t SvgBitmap::Height() const { return static_cast<uint32_t>(cairo_image_surface_get_height(m_surface.get())); }

uint32_t SvgBitmap::Stride() const { return static_cast<uint32_t>(cairo_image_surface_get_stride(m_surface.get())); }

// Steps by cairo's stride, not by width x 4, since the surface decides how far apart its rows lie.
const uint8_t* SvgBitmap::Row(uint32_t y) const {
  return cairo_image_surface_get_data(m_surface.get()) + static_cast<size_t>(y) * Stride();
}

}  // namespace svgimage
