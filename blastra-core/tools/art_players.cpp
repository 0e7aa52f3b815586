// The player sheets (walking, dying, jumping and monster frames) and the
// pictures of a slot falling back into the arena.
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;

// A figure facing `direction` (0 down, 1 right, 2 left, 3 up) in walk phase
// `phase`, or shrinking while it dies (`dying` 1..8).
void figure(Canvas& canvas, int width, int height, uint8_t ramp, int direction, int phase, int dying) {
  int centre = width / 2;
  int shrink = dying * 2;
  uint8_t body = shade(ramp, dying != 0 ? 30 - 3 * dying : 45);
  canvas.disc(centre, 6 + shrink / 2, 5 - dying / 2, shade(ramp, 58 - 4 * dying));
  canvas.fill(centre - 5 + shrink / 4, 11 + shrink / 2, 11 - shrink / 2, height - 16 - shrink / 2, body);
  int leg = (phase % 2 == 0) ? 0 : 2;
  canvas.fill(centre - 4, height - 5, 3, 4 - leg, shade(kGreyRamp, 10));
  canvas.fill(centre + 2, height - 5, 3, 4 - (2 - leg), shade(kGreyRamp, 10));
  if (dying == 0 && direction != 3) {
    int eye = direction == 1 ? 2 : direction == 2 ? -2 : 0;
    canvas.plot(centre - 2 + eye, 5, shade(kGreyRamp, 2));
    canvas.plot(centre + 2 + eye, 5, shade(kGreyRamp, 2));
  }
}

// A frame followed by the row that ends the sprite.
Canvas framed(int width, int height) {
  Canvas canvas(width, height + 1);
  canvas.plot(0, height, kSpriteEnd);
  return canvas;
}

void place_sheet(ImageWriter& image, const std::string& name, uint32_t sheet, int width, uint8_t ramp) {
  for (uint32_t frame = 0; frame < heap::kPlayerFrames; ++frame) {
    Canvas canvas = framed(width, 23);
    int dying = frame >= 16 ? static_cast<int>(frame) - 15 : 0;
    figure(canvas, width, 23, ramp, static_cast<int>(frame / 4) % 4, static_cast<int>(frame % 4), dying);
    uint32_t at = sheet + (frame / heap::kPlayerFramesPerRow) * heap::kPlayerFramePitch * heap::kRowPitch +
                  (frame % heap::kPlayerFramesPerRow) * heap::kPlayerFramePitch;
    place_canvas(image, name + " frame " + std::to_string(frame), at, canvas);
  }
  for (uint32_t frame = 0; frame < heap::kJumpFrames; ++frame) {
    Canvas canvas = framed(32, 37);
    figure(canvas, 32, 37, ramp, static_cast<int>(frame % 4), static_cast<int>(frame), 0);
    uint32_t at = sheet + heap::kJumpFramesRow * heap::kRowPitch + frame * heap::kPlayerFramePitch;
    place_canvas(image, name + " jump frame " + std::to_string(frame), at, canvas);
  }
  for (uint32_t frame = 0; frame < heap::kMonsterFrames; ++frame) {
    Canvas canvas = framed(23, 23);
    canvas.disc(11, 12, 10 - static_cast<int>(frame % 2), shade(kOrangeRamp, 30 + static_cast<int>(frame) * 3));
    canvas.fill(6, 8, 3, 3, shade(kGreyRamp, 63));
    canvas.fill(14, 8, 3, 3, shade(kGreyRamp, 63));
    uint32_t at = sheet + heap::kMonsterFramesRow * heap::kRowPitch + frame * heap::kPlayerFramePitch;
    place_canvas(image, name + " monster frame " + std::to_string(frame), at, canvas);
  }
}

void place_falling(ImageWriter& image, const std::string& name, uint32_t start, uint8_t ramp) {
  // Shadow codes 4..13 pick frames 0..9, a figure coming down from afar.
  for (int frame = 0; frame < 10; ++frame) {
    Canvas canvas(32, 32);
    canvas.disc(16, 16, 3 + frame, shade(ramp, 20 + 4 * frame));
    place_canvas(image, name + " " + std::to_string(frame), start + 32 * static_cast<uint32_t>(frame), canvas);
  }
}

}  // namespace

void place_player_sheets(ImageWriter& image) {
  place_sheet(image, "even player sheet", heap::playerSheetEven, 23, kPurpleRamp);
  place_sheet(image, "odd player sheet", heap::playerSheetOdd, 25, kGreenRamp);
  place_falling(image, "falling even", heap::fallingPicturesEven, kPurpleRamp);
  place_falling(image, "falling odd", heap::fallingPicturesOdd, kGreenRamp);
}

}  // namespace blastra::image
