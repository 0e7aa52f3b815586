#include "painter.h"

#include "art_font.h"

namespace blastra::image {

Canvas::Canvas(int width, int height, uint8_t colour)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), colour) {}

void Canvas::plot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[y * width_ + x] = colour;
}

void Canvas::fill(int x, int y, int width, int height, uint8_t colour) {
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) plot(column, row, colour);
  }
}

void Canvas::frame(int x, int y, int width, int height, uint8_t colour) {
  fill(x, y, width, 1, colour);
  fill(x, y + height - 1, width, 1, colour);
  fill(x, y, 1, height, colour);
  fill(x + width - 1, y, 1, height, colour);
}

void Canvas::disc(int centre_x, int centre_y, int radius, uint8_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) plot(centre_x + dx, centre_y + dy, colour);
    }
  }
}

void Canvas::checker(int x, int y, int width, int height, int size, uint8_t first, uint8_t second) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      bool odd = ((row / size) + (column / size)) % 2 != 0;
      plot(x + column, y + row, odd ? second : first);
    }
  }
}

void Canvas::bands(int y, int height, int band, uint8_t first, int colours) {
  for (int row = 0; row < height; ++row) {
    fill(0, y + row, width_, 1, static_cast<uint8_t>(first + (row / band) % colours));
  }
}

void Canvas::text(int x, int y, const std::string& text, uint8_t colour, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = glyph_rows(text[i]);
    if (rows == nullptr) continue;
    int left = x + static_cast<int>(i) * kGlyphWidth * scale;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((rows[row] & (0x80 >> column)) != 0) {
          fill(left + column * scale, y + row * scale, scale, scale, colour);
        }
      }
    }
  }
}

}  // namespace blastra::image
