#pragma once

#include <cstdint>
#include <string_view>

namespace svgimage {

// What a `data:` URL holds, as far as drawing it costs librsvg: it draws an
// SVG document in one (by <use>, <image> or feImage) as a document of its
// own, and decodes a raster image whole.
struct DataUrlContent {
  enum class Kind {
    kNoDataUrl,  // another kind of reference
    kEmpty,      // nothing (librsvg draws nothing)
    kDocument,   // XML, or compressed (an SVG document)
    kRaster,     // a PNG, JPEG, GIF or BMP image of `pixels` pixels
    kUnknown,    // anything else (or a raster whose header is cut short)
  };
  Kind kind = Kind::kNoDataUrl;
  uint64_t pixels = 0;
};

// Reads the reference `url` (an href, or the inside of a CSS url()).
DataUrlContent ReadDataUrl(std::string_view url);

}  // namespace svgimage
