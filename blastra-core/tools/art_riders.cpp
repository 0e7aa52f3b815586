// The riders: each player look on its hopping mount (riding, crouched, in
// the air, launching) or thrown off it, healthy and sick, and the pictures
// of a lost mount vanishing in a puff.
#include <string>

#include "art_figures.h"
#include "art_pieces.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "sprite_layout.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;
namespace sprites = sprite_layout;

// The canvas size for the rider frames; the mount's feet and the thrown player are placed upwards
// from kRows.
constexpr int kWidth = static_cast<int>(sprites::kRiderWidth);
constexpr int kRows = static_cast<int>(sprites::kRiderRows);

enum class Stance { walking, crouched, inTheAir, launching };
// Left unscoped so that the values mix with the plain int directions, which also serve as cell
// numbers in the sheet.
enum Direction { down = 0, right = 1, left = 2, up = 3 };

// Even slots ride orange hoppers, odd slots pink ones.
Hue mount_hue(uint32_t slot) { return slot % 2 == 0 ? ramp_hue(kOrangeRamp) : kPink; }

// The mount, its feet on the last row, facing `direction` (0 down, 1 right,
// 2 left, 3 up); `lift` raises its body, `pose` moves its legs.
void mount(Canvas& canvas, const Hue& hue, const Hue& saddle, int direction, Stance stance, int pose) {
  // rider() works out the same lift for the figure. Change both together, or the rider parts from
  // the saddle. The body's centre is at 28 walking, 31 crouched, 25 in the air and 26 launching.
  int lift = stance == Stance::crouched ? -3 : stance == Stance::inTheAir ? 3 : stance == Stance::launching ? 2 : 0;
  int body_y = 28 - lift;
  if (stance != Stance::inTheAir) {
    int leg = stance == Stance::launching ? 8 : stance == Stance::crouched ? 2 : 5;
    // Pose 1 raises one foot by a pixel, pose 2 the other, and pose 0 keeps both on the ground.
    int step_left = pose == 1 ? 1 : 0;
    int step_right = pose == 2 ? 1 : 0;
    // A leg reaches one row into its foot, so the two join without a gap: with leg 5 it covers the
    // rows from kRows - 5 to kRows - 2, where the foot begins.
    canvas.fill(10, kRows - leg - step_left, 3, leg - 1, hue.dark);
    canvas.fill(19, kRows - leg - step_right, 3, leg - 1, hue.dark);
    canvas.fill(8, kRows - 2 - step_left, 6, 2, hue.dark);
    canvas.fill(18, kRows - 2 - step_right, 6, 2, hue.dark);
  } else {
    // In the air the feet are tucked against the body and move with it instead of standing on the
    // last row.
    canvas.ellipse(11, body_y + 6, 3, 2, hue.dark);
    canvas.ellipse(21, body_y + 6, 3, 2, hue.dark);
  }
  // Painted after the legs so that the body hides their upper ends.
  canvas.ellipse(16, body_y, 11, stance == Stance::crouched ? 5 : 6, hue.mid);
  canvas.ellipse(13, body_y - 2, 5, 2, hue.light);
  canvas.fill(9, body_y - 6, 14, 3, saddle.mid);
  if (direction == down || direction == up) {
    // Facing down, the head lies low over the body with a face; facing up, it stands above the
    // saddle with no face, and a tail shows instead.
    int head_y = direction == down ? body_y + 3 : body_y - 8;
    if (direction == up) canvas.ellipse(16, body_y + 6, 3, 2, hue.dark);  // the tail
    canvas.disc(16, head_y, 4, hue.mid);
    if (direction == down) {
      canvas.plot(14, head_y - 1, kInk);
      canvas.plot(18, head_y - 1, kInk);
      canvas.fill(15, head_y + 2, 3, 1, kYellow.light);
    }
    return;
  }
  // In the side views the head is 11 pixels to either side of the body's centre at 16.
  int head_x = direction == 1 ? 27 : 5;
  canvas.disc(head_x, body_y - 6, 4, hue.mid);
  canvas.fill(head_x + (direction == 1 ? -1 : -2), body_y - 13, 3, 4, hue.dark);  // an ear
  canvas.plot(head_x + (direction == 1 ? 2 : -2), body_y - 7, kInk);
  canvas.fill(direction == 1 ? 30 : 0, body_y - 5, 2, 2, kYellow.light);
}

// Builds one frame from mount and figure. Paint order gives the depth: facing up, the mount goes
// on last and covers the rider; in the other directions the rider covers the mount.
Canvas rider(uint32_t slot, int direction, Stance stance, int pose, bool sick) {
  Canvas canvas(kWidth, kRows);
  Look look = player_look(slot);
  Arms arms = stance == Stance::inTheAir ? Arms::raised : Arms::swinging;
  // The figure keeps pose 0 throughout, since the walking is shown by the mount's legs and the bob
  // below.
  Canvas figure = player_figure(look, direction, 0, sick, arms, 23, 25);
  int lift = stance == Stance::crouched ? -3 : stance == Stance::inTheAir ? 3 : stance == Stance::launching ? 2 : 0;
  bool behind = direction == up;
  if (!behind) mount(canvas, mount_hue(slot), look.trim, direction, stance, pose);
  // The rider sits in the saddle: only its upper body shows above the mount.
  Canvas seated(23, 19);
  // Copies the top 19 of the figure's 25 rows, which drops the legs.
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 23; ++x) seated.plot(x, y, figure.pixel(x, y));
  }
  // At rest the figure covers rows 6 to 24 and the saddle rows 22 to 24; both shift by the lift,
  // so they stay joined in each stance. Pose 1 sinks the rider by one pixel.
  canvas.paste(seated, 5, 6 - lift + (pose == 1 ? 1 : 0));
  if (behind) mount(canvas, mount_hue(slot), look.trim, direction, stance, pose);
  // Last, so that one line goes round rider and mount together.
  canvas.outline(kInk);
  return canvas;
}

Canvas thrown_off(uint32_t slot, int direction, bool sick) {
  Canvas canvas(kWidth, kRows);
  Canvas figure = player_figure(player_look(slot), direction, 1, sick, Arms::raised, 23, 25);
  // The 25 rows end on the last row of the canvas, which puts the player on the ground.
  canvas.paste(figure, 4, kRows - 25);
  return canvas;
}

// Healthy and sick frames share one cell order, and the sick set starts kSickRiderOffset further
// on.
void place_rider_sheet(ImageWriter& image, uint32_t slot, bool sick) {
  uint32_t sheet = sprites::riderSheet(slot) + (sick ? sprites::kSickRiderOffset : 0);
  std::string name = std::string(sick ? "sick rider " : "rider ") + std::to_string(slot) + " frame ";
  auto place = [&](uint32_t cell, const Canvas& frame) {
    place_canvas(image, name + std::to_string(cell), sheet + sprites::riderCellOffset(cell), frame);
  };
  for (int direction = 0; direction < 4; ++direction) {
    // Walking cells are grouped by direction, three poses each, and fill cells 0 to 11.
    for (int pose = 0; pose < 3; ++pose) place(3 * direction + pose, rider(slot, direction, Stance::walking, pose, sick));
    const Stance stances[] = {Stance::crouched, Stance::inTheAir, Stance::launching};
    for (uint32_t phase = 0; phase < 3; ++phase) {
      // These cells are grouped by phase instead, four directions each: in the air facing left is
      // 4 * 1 + 2 = 6 cells past kRiderPhaseCell. The thrown frames follow as a fourth group,
      // hence the 12.
      place(sprites::kRiderPhaseCell + 4 * phase + direction, rider(slot, direction, stances[phase], 0, sick));
    }
    place(sprites::kRiderPhaseCell + 12 + direction, thrown_off(slot, direction, sick));
  }
}

// Codes 4..13 of a fall: the lost mount shrinks away in a ring of stars.
void place_falling(ImageWriter& image, const std::string& name, uint32_t start, uint32_t slot) {
  for (int frame = 0; frame < 10; ++frame) {
    Canvas canvas(32, 32);
    int radius = 9 - frame;
    // The mount shrinks from radius 9 to 2 in frames 0 to 7; frames 8 and 9 hold stars alone.
    if (radius > 1) {
      canvas.ellipse(16, 18, radius, radius * 3 / 4, mount_hue(slot).mid);
      canvas.disc(16 + radius / 2, 18 - radius / 2, radius / 3, mount_hue(slot).light);
    }
    int ring = 4 + frame;
    for (int star = 0; star < 6; ++star) {
      static constexpr int kDx[] = {0, 1, 1, 0, -1, -1};
      static constexpr int kDy[] = {-1, -1, 1, 1, 1, -1};
      // The ring widens by a pixel a frame and is flattened to two thirds in height. In frame 3
      // star 1 is at x = 16 + 7 + 1 = 24, y = 18 - 4 = 14. In frame 9 the outermost arm reaches x
      // = 31, the last column.
      int x = 16 + kDx[star] * ring + (star % 3 == 0 ? 0 : kDx[star]);
      int y = 18 + kDy[star] * ring * 2 / 3;
      canvas.fill(x - 1, y, 3, 1, kYellow.bright);
      canvas.fill(x, y - 1, 1, 3, kYellow.bright);
    }
    place_canvas(image, name + " " + std::to_string(frame), start + 32 * static_cast<uint32_t>(frame), canvas);
  }
}

}  // namespace

void place_riders(ImageWriter& image) {
  for (uint32_t slot = 0; slot < 8; ++slot) {
    place_rider_sheet(image, slot, false);
    place_rider_sheet(image, slot, true);
  }
  // The slot passed here, 0 or 1, serves just to pick the mount colour of that parity.
  place_falling(image, "falling even", heap::fallingPicturesEven, 0);
  place_falling(image, "falling odd", heap::fallingPicturesOdd, 1);
}

}  // namespace blastra::image
