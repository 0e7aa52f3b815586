// The item sheet: bombs that pulse, flames with their centre, arms and ends,
// the twelve bonus icons in two looks each, the burning bonus, ash, the
// jump shadows and the sky arena's clouds.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

Hue orange() { return ramp_hue(kOrangeRamp); }

// Bomb frames 0..3: it swells and its fuse sparks.
Canvas bomb(int frame) {
  Canvas canvas(16, 16);
  static constexpr int kRadius[4] = {6, 7, 6, 5};
  int radius = kRadius[frame];
  canvas.disc(8, 9, radius, shade(kGreyRamp, 6));
  canvas.disc(8 - radius / 3, 9 - radius / 3, radius / 3 + 1, shade(kGreyRamp, 28));
  canvas.plot(8 - radius / 3 - 1, 9 - radius / 3 - 1, kWhite);
  canvas.fill(10, 9 - radius - 1, 2, 2, orange().dark);
  canvas.plot(12, 9 - radius - 2, frame % 2 == 0 ? kYellow.bright : kRed.light);
  if (frame % 2 == 0) canvas.plot(13, 9 - radius - 3, kYellow.light);
  canvas.outline(kInk);
  return canvas;
}

// Flame piece `kind` (0 centre, 1 horizontal, 2 left end, 3 right end, 4
// vertical, 5 top end, 6 bottom end) at step 0..6: it flares and dies down.
Canvas flame(int kind, int step) {
  static constexpr int kHalf[7] = {5, 7, 7, 6, 5, 3, 2};
  int half = kHalf[step];
  Canvas canvas(16, 16);
  const uint8_t layers[3] = {kRed.mid, orange().bright, kYellow.bright};
  for (int layer = 0; layer < 3; ++layer) {
    int h = half - 2 * layer;
    if (h <= 0) break;
    uint8_t colour = step >= 5 && layer == 0 ? kRed.dark : layers[layer];
    switch (kind) {
      case 0: canvas.disc(8, 8, h + 1, colour); break;
      case 1: canvas.fill(0, 8 - h, 16, 2 * h, colour); break;
      case 2: canvas.fill(8 - h / 2, 8 - h, 8 + h / 2, 2 * h, colour); canvas.disc(8, 8, h, colour); break;
      case 3: canvas.fill(0, 8 - h, 8, 2 * h, colour); canvas.disc(8, 8, h, colour); break;
      case 4: canvas.fill(8 - h, 0, 2 * h, 16, colour); break;
      case 5: canvas.fill(8 - h, 8, 2 * h, 8, colour); canvas.disc(8, 8, h, colour); break;
      default: canvas.fill(8 - h, 0, 2 * h, 8, colour); canvas.disc(8, 8, h, colour); break;
    }
  }
  return canvas;
}

void small_bomb(Canvas& canvas, int x, int y) {
  canvas.disc(x, y, 3, kInk);
  canvas.plot(x - 1, y - 1, shade(kGreyRamp, 40));
  canvas.plot(x + 2, y - 4, kYellow.bright);
}

// The symbol of bonus kind 1..11 on its coloured plate.
void symbol(Canvas& canvas, int kind) {
  switch (kind) {
    case 1: small_bomb(canvas, 8, 9); break;
    case 2:
      canvas.ellipse(8, 9, 3, 5, kRed.mid);
      canvas.ellipse(8, 10, 2, 3, kYellow.bright);
      break;
    case 3:  // a skull
      canvas.disc(8, 7, 4, kWhite);
      canvas.fill(6, 10, 5, 3, kWhite);
      canvas.plot(6, 7, kInk);
      canvas.plot(10, 7, kInk);
      canvas.fill(7, 12, 1, 1, kInk);
      canvas.fill(9, 12, 1, 1, kInk);
      break;
    case 4:  // a shield
      canvas.fill(4, 3, 9, 6, kYellow.bright);
      canvas.ellipse(8, 9, 4, 4, kYellow.bright);
      canvas.fill(8, 4, 1, 8, kRed.mid);
      break;
    case 5:  // a heart
      canvas.disc(6, 7, 2, kRed.light);
      canvas.disc(10, 7, 2, kRed.light);
      canvas.fill(4, 7, 9, 2, kRed.light);
      for (int row = 0; row < 4; ++row) canvas.fill(5 + row, 9 + row, 7 - 2 * row, 1, kRed.light);
      break;
    case 6:  // a remote control with its aerial
      canvas.fill(5, 6, 7, 8, kInk);
      canvas.disc(8, 9, 1, kRed.light);
      canvas.fill(10, 2, 1, 4, kInk);
      break;
    case 7:  // a pushing glove
      canvas.ellipse(8, 9, 4, 3, kWhite);
      canvas.fill(3, 7, 3, 4, kWhite);
      canvas.fill(11, 6, 2, 6, kRed.mid);
      break;
    case 8:  // a roller skate
      canvas.fill(4, 5, 5, 5, kWhite);
      canvas.fill(4, 9, 9, 3, kWhite);
      canvas.disc(5, 13, 1, kInk);
      canvas.disc(11, 13, 1, kInk);
      break;
    case 9:  // a clock
      canvas.disc(8, 8, 5, kWhite);
      canvas.fill(8, 4, 1, 5, kInk);
      canvas.fill(8, 8, 3, 1, kInk);
      break;
    case 10:
      small_bomb(canvas, 5, 10);
      small_bomb(canvas, 11, 10);
      small_bomb(canvas, 8, 6);
      break;
    default:  // a lightning bolt
      for (int row = 0; row < 5; ++row) canvas.fill(9 - row, 2 + row, 3, 1, kYellow.bright);
      canvas.fill(5, 7, 7, 2, kYellow.bright);
      for (int row = 0; row < 5; ++row) canvas.fill(9 - row, 9 + row, 3, 1, kYellow.bright);
      break;
  }
}

// Bonus kind 1..11 in look 0 or 1 (a shine that the animation alternates).
Canvas bonus(int kind, int look) {
  static const Hue kPlates[11] = {kBlue, kRed, ramp_hue(kPurpleRamp), kYellow, kPink, kCyan,
                                  ramp_hue(kOrangeRamp), ramp_hue(kGreenRamp), kBlue, kCyan, kRed};
  Hue plate = kPlates[kind - 1];
  Canvas canvas(16, 16);
  canvas.fill(1, 1, 14, 14, look == 0 ? plate.mid : plate.light);
  canvas.frame(1, 1, 14, 14, plate.bright);
  canvas.frame(0, 0, 16, 16, kInk);
  if (look == 1) canvas.fill(2, 2, 3, 1, kWhite);
  symbol(canvas, kind);
  return canvas;
}

// The jump bonus (22 x 16): a spring with the mount's ears.
Canvas jump_bonus() {
  Canvas canvas(22, 16);
  canvas.fill(1, 1, 20, 14, ramp_hue(kGreenRamp).mid);
  canvas.frame(1, 1, 20, 14, ramp_hue(kGreenRamp).bright);
  canvas.frame(0, 0, 22, 16, kInk);
  for (int coil = 0; coil < 4; ++coil) canvas.fill(7, 4 + 2 * coil, 8, 1, kWhite);
  canvas.fill(6, 12, 10, 2, orange().mid);
  canvas.fill(7, 2, 2, 3, orange().dark);
  canvas.fill(13, 2, 2, 3, orange().dark);
  return canvas;
}

// Burning bonus step 0..6: a fire that flares and dies (31 x 21, the
// lower rows of its 31 x 27 box).
Canvas burning(int step) {
  static constexpr int kSize[7] = {6, 9, 10, 9, 7, 5, 3};
  Canvas canvas(31, 27);
  int size = kSize[step];
  canvas.ellipse(15, 26 - size, size + 2, size, kRed.mid);
  canvas.ellipse(15, 26 - size * 2 / 3, size, size * 2 / 3, orange().bright);
  canvas.ellipse(15, 26 - size / 3, size / 2, size / 3, kYellow.bright);
  return canvas;
}

Canvas ash() {
  Canvas canvas(16, 16);
  canvas.ellipse(8, 12, 5, 2, shade(kGreyRamp, 14));
  canvas.plot(6, 11, shade(kGreyRamp, 28));
  canvas.plot(10, 12, kRed.light);
  return canvas;
}

}  // namespace

void place_items(ImageWriter& image) {
  auto place_tile = [&](uint32_t code, const Canvas& canvas) {
    place_canvas(image, "item tile " + std::to_string(code), heap::itemSheet + heap::itemTileOffset(code), canvas);
  };
  for (uint32_t code = 1; code <= 4; ++code) place_tile(code, bomb(static_cast<int>(code) - 1));
  for (uint32_t code = 5; code <= 53; ++code) {
    place_tile(code, flame(static_cast<int>(code - 5) / 7, static_cast<int>(code - 5) % 7));
  }
  for (uint32_t kind = 1; kind <= 11; ++kind) {
    for (uint32_t look = 0; look < 2; ++look) place_tile(54 + 10 * (kind - 1) + look, bonus(static_cast<int>(kind), static_cast<int>(look)));
  }
  place_tile(164, ash());
  place_canvas(image, "jump bonus", heap::itemSheet + heap::itemJumpBonus, jump_bonus());
  for (int step = 0; step < 7; ++step) {
    // Only the lower 21 rows of the 31 x 27 box hold the fire: the font's
    // extra glyphs lie in the blank top rows.
    place_piece(image, "burning bonus " + std::to_string(step), heap::itemSheet + heap::itemBurningBonus + 32 * step + 6 * 320,
                burning(step), 0, 6, 31, 21);
  }
  // Shadows under a rider's feet, in the lower rows of their 16 x 8 box.
  for (int size = 0; size < 3; ++size) {
    Canvas shadow(16, 8);
    shadow.ellipse(8, 5, 6 - 2 * size, 2 - (size == 2 ? 1 : 0), kShadow);
    place_canvas(image, "jump shadow " + std::to_string(size), heap::itemSheet + heap::itemShadows + 24 * size, shadow);
  }
  for (uint32_t sheet_offset : {heap::itemCloudSmall, heap::itemCloudLarge}) {
    Canvas cloud(48, 22, kSky);
    int radius = sheet_offset == heap::itemCloudSmall ? 6 : 9;
    cloud.disc(16, 11, radius, kCloud);
    cloud.disc(28, 12, radius + 1, kCloud);
    place_canvas(image, "cloud " + std::to_string(sheet_offset), heap::itemSheet + sheet_offset, cloud);
  }
}

}  // namespace blastra::image
