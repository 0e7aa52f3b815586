// A small painter for the generated art: a canvas of 8-bit palette indexes
// with rectangles, patterns and lettering in our own font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace blastra::image {

// Colour roles every picture keeps.
inline constexpr uint8_t kTransparent = 0;
inline constexpr uint8_t kSpriteEnd = 248;
inline constexpr uint8_t kFlash = 255;

class Canvas {
 public:
  Canvas(int width, int height, uint8_t colour = kTransparent);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return pixels_.data(); }
  const uint8_t* at(int x, int y) const { return pixels_.data() + y * width_ + x; }
  uint8_t pixel(int x, int y) const { return pixels_[y * width_ + x]; }

  // Drawing outside the canvas is clipped.
  void plot(int x, int y, uint8_t colour);
  void fill(int x, int y, int width, int height, uint8_t colour);
  void frame(int x, int y, int width, int height, uint8_t colour);
  void disc(int centre_x, int centre_y, int radius, uint8_t colour);
  void ellipse(int centre_x, int centre_y, int radius_x, int radius_y, uint8_t colour);
  // Every transparent pixel beside (left, right, above, below) a painted one
  // that is not `colour` becomes `colour`.
  void outline(uint8_t colour);
  // Replaces every pixel of colour `from` with `to`.
  void recolour(uint8_t from, uint8_t to);
  // A copy mirrored left to right.
  Canvas mirrored() const;
  // Draws `other`'s painted pixels with their top-left at (x, y).
  void paste(const Canvas& other, int x, int y);
  // Squares of `size` alternating between two colours.
  void checker(int x, int y, int width, int height, int size, uint8_t first, uint8_t second);
  // Horizontal bands stepping through `colours` from `first`, `band` rows each.
  void bands(int y, int height, int band, uint8_t first, int colours);
  // Text in our font, each pixel drawn as a `scale` x `scale` block.
  void text(int x, int y, const std::string& text, uint8_t colour, int scale = 1);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace blastra::image
