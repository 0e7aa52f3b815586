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

void Canvas::ellipse(int centre_x, int centre_y, int radius_x, int radius_y, uint8_t colour) {
  for (int dy = -radius_y; dy <= radius_y; ++dy) {
    for (int dx = -radius_x; dx <= radius_x; ++dx) {
      // Inside when (dx / rx)^2 + (dy / ry)^2 <= 1, in integers.
      if (dx * dx * radius_y * radius_y + dy * dy * radius_x * radius_x <= radius_x * radius_x * radius_y * radius_y) {
        plot(centre_x + dx, centre_y + dy, colour);
      }
    }
  }
}

void Canvas::outline(uint8_t colour) {
  std::vector<uint8_t> before = pixels_;
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && before[y * width_ + x] != kTransparent &&
           before[y * width_ + x] != colour;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before[y * width_ + x] != kTransparent) continue;
      if (painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1)) plot(x, y, colour);
    }
  }
}

void Canvas::recolour(uint8_t from, uint8_t to) {
  for (uint8_t& pixel : pixels_) {
    if (pixel == from) pixel = to;
  }
}

Canvas Canvas::mirrored() const {
  Canvas copy(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) copy.plot(width_ - 1 - x, y, pixel(x, y));
  }
  return copy;
}

void Canvas::paste(const Canvas& other, int x, int y) {
  for (int row = 0; row < other.height(); ++row) {
    for (int column = 0; column < other.width(); ++column) {
      uint8_t colour = other.pixel(column, row);
      if (colour != kTransparent) plot(x + column, y + row, colour);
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
