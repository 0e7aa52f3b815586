// Placing pieces of a canvas in the heap.
#pragma once

#include <string>

#include "image_writer.h"
#include "painter.h"

namespace blastra::image {

// The width x height piece of `canvas` at (x, y) goes to `heap_offset`.
inline void place_piece(ImageWriter& image, const std::string& name, uint32_t heap_offset, const Canvas& canvas,
                        int x, int y, int width, int height, Overlap overlap = Overlap::forbidden) {
  image.place_rect(name, heap_offset, static_cast<uint32_t>(width), static_cast<uint32_t>(height), canvas.at(x, y),
                   static_cast<uint32_t>(canvas.width()), overlap);
}

// A whole canvas at `heap_offset`.
inline void place_canvas(ImageWriter& image, const std::string& name, uint32_t heap_offset, const Canvas& canvas) {
  place_piece(image, name, heap_offset, canvas, 0, 0, canvas.width(), canvas.height());
}

}  // namespace blastra::image
