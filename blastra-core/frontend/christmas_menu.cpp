/*
 * Repaints the menu background as a winter scene. Installing looks up the menu's palette and
 * picture in the engine memory and has both painted in place. Painting first restores them from
 * the engine image, which removes earlier snow, and then draws flakes and trees on top. Drawing
 * goes through plot, which drops pixels outside the picture or inside a player slot box, so shapes
 * need no clipping of their own.
 */
#include "christmas_menu.h"

#include <cstring>

#include "engine_memory.h"
#include "heap_layout.h"

namespace blastra {
namespace {

using namespace layout;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint8_t kSnow = 255;  // the palette's fixed white
constexpr int kFlakes = 180;
constexpr int kTreeBaseY = 188;

struct Rgb {
  int red, green, blue;  // 6-bit
};
constexpr Rgb kFirGreen = {8, 38, 12};
constexpr Rgb kFirTrunk = {30, 18, 8};

// The player slot boxes of the menu picture: snow stays off them.
bool inside_slot_box(int x, int y) {
  // Two rows of four boxes, 80 pixels apart. Slot 5 has left 89 and top 144, so x 88 to 145 and y
  // 143 to 180 are kept free, edges included.
  for (int slot = 0; slot < 8; ++slot) {
    int left = 9 + 80 * (slot % 4);
    int top = slot < 4 ? 73 : 144;
    if (x >= left - 1 && x <= left + 56 && y >= top - 1 && y <= top + 36) return true;
  }
  return false;
}

void plot(uint8_t* picture, int x, int y, uint8_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight || inside_slot_box(x, y)) return;
  picture[y * kWidth + x] = colour;
}

void snowflake(uint8_t* picture, int x, int y) {
  plot(picture, x, y, kSnow);
  plot(picture, x - 1, y, kSnow);
  plot(picture, x + 1, y, kSnow);
  plot(picture, x, y - 1, kSnow);
  plot(picture, x, y + 1, kSnow);
}

// The palette entry nearest to `colour`: the menu palette gives many of its
// entries roles of their own, so the trees take whatever is closest.
uint8_t nearest_entry(const uint8_t* palette, Rgb colour) {
  uint8_t best = 0;
  // -1 means nothing measured yet, so entry 0 is taken first. The strict comparison below keeps
  // the lower index on a tie.
  int best_distance = -1;
  for (int index = 0; index < 256; ++index) {
    const int red = palette[3 * index] - colour.red;
    const int green = palette[3 * index + 1] - colour.green;
    const int blue = palette[3 * index + 2] - colour.blue;
    const int distance = red * red + green * green + blue * blue;
    if (best_distance < 0 || distance < best_distance) {
      best = static_cast<uint8_t>(index);
      best_distance = distance;
    }
  }
  return best;
}

void fir_tree(uint8_t* picture, int centre, uint8_t green, uint8_t trunk) {
  for (int row = 0; row < 14; ++row) {
    // Two tiers of seven rows: the half width grows from 1 to 7 in the upper tier and from 3 to 9
    // in the lower one.
    int half = 1 + (row % 7) + row / 7 * 2;
    for (int x = centre - half; x <= centre + half; ++x) plot(picture, x, kTreeBaseY - 16 + row, green);
  }
  for (int row = 0; row < 3; ++row) plot(picture, centre, kTreeBaseY - 2 + row, trunk);
  // From the top down, the white tip is at y 171, the foliage at 172 to 185 and the trunk at 186
  // to 188.
  plot(picture, centre, kTreeBaseY - 17, kSnow);
}

}  // namespace

void christmas_menu_paint(uint8_t* palette, uint8_t* picture) {
  const uint64_t picture_offset = uint64_t{heap.offset} + heap_layout::menuPicture;
  const uint8_t* image = engine_image();
  // An image too short to hold the whole picture is not read; the engine memory serves as the
  // source instead.
  if (engine_image_size() < picture_offset + kChristmasPictureSize) image = engine_memory();
  // The source may be the very memory being painted, and memmove, unlike memcpy, is defined for
  // overlapping ranges.
  std::memmove(palette, image + menuPalette.offset, kChristmasPaletteSize);
  std::memmove(picture, image + picture_offset, kChristmasPictureSize);
  // A fixed seed puts the flakes in the same places on every call; the unsigned multiplication
  // wraps by definition.
  uint32_t seed = 20261224;
  for (int flake = 0; flake < kFlakes; ++flake) {
    seed = seed * 1664525u + 1013904223u;
    int x = static_cast<int>((seed >> 8) % kWidth);
    // y is at most 167, so a flake's lowest pixel is at 168, above the tree tips at 171.
    int y = static_cast<int>((seed >> 20) % (kTreeBaseY - 20));
    snowflake(picture, x, y);
  }
  const uint8_t green = nearest_entry(palette, kFirGreen);
  const uint8_t trunk = nearest_entry(palette, kFirTrunk);
  // Nine trees, centred at 12, 49 and so on up to 308; with a half width of at most 9 they span x
  // 3 to 317. The lower slot boxes hide the parts that fall inside them.
  for (int centre = 12; centre < kWidth; centre += 37) fir_tree(picture, centre, green, trunk);
}

void christmas_menu_install() {
  uint8_t* menu_palette = engine_span(menuPalette.offset, kChristmasPaletteSize);
  uint8_t* menu_picture = engine_span(uint64_t{heap.offset} + heap_layout::menuPicture, kChristmasPictureSize);
  if (menu_palette == nullptr || menu_picture == nullptr) return;
  christmas_menu_paint(menu_palette, menu_picture);
}

}  // namespace blastra
