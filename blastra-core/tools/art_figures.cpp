/*
 * Draws the players' walking figures and the frames of their death from simple shapes.
 * player_figure calls the part helpers from back to front on one canvas, and each helper takes the
 * same `top`, the row where the 23-row figure starts, so the parts keep their places relative to
 * each other. Columns are fixed around 11, the middle of a 23-wide canvas. dying_frame reuses
 * player_figure as a silhouette before it goes over to smoke.
 */
#include "art_figures.h"

namespace blastra::image {
namespace {

// Unscoped, so the names compare directly with the plain int directions that callers pass.
enum Direction { down = 0, right = 1, left = 2, up = 3 };

Hue grey_white() { return {shade(kGreyRamp, 36), shade(kGreyRamp, 50), shade(kGreyRamp, 60), kWhite}; }
Hue sick_green() { return {shade(kGreenRamp, 14), shade(kGreenRamp, 24), shade(kGreenRamp, 34), shade(kGreenRamp, 44)}; }

// Feet and legs: each foot lifts a row on its step; seen from the side the
// feet move apart along the facing direction.
void legs(Canvas& canvas, const Look& look, int direction, int pose, int top) {
  int left_lift = pose == 1 ? 1 : 0;
  int right_lift = pose == 2 ? 1 : 0;
  if (direction == down || direction == up) {
    canvas.fill(8, top + 18 - left_lift, 2, 3, look.suit.dark);
    canvas.fill(13, top + 18 - right_lift, 2, 3, look.suit.dark);
    canvas.fill(7, top + 21 - left_lift, 4, 2, look.trim.dark);
    canvas.fill(12, top + 21 - right_lift, 4, 2, look.trim.dark);
    return;
  }
  // Pose 1 spreads the legs to columns 7 and 14; pose 2 crosses them to 11 and 10.
  int stride = pose == 0 ? 0 : pose == 1 ? 2 : -2;
  canvas.fill(9 - stride, top + 18, 2, 3, look.suit.dark);
  canvas.fill(12 + stride, top + 18, 2, 3, look.suit.dark);
  canvas.fill(9 - stride, top + 21, 4, 2, look.trim.dark);
  canvas.fill(12 + stride, top + 21, 4, 2, look.trim.dark);
}

void arms(Canvas& canvas, const Look& look, int direction, int pose, Arms how, int top) {
  if (how == Arms::raised) {
    canvas.fill(4, top + 9, 2, 6, look.suit.mid);
    canvas.fill(17, top + 9, 2, 6, look.suit.mid);
    canvas.disc(5, top + 8, 1, look.trim.light);
    canvas.disc(18, top + 8, 1, look.trim.light);
    return;
  }
  // Seen from the front or back, the arm on the side of the lifted foot moves down as the other
  // moves up.
  int swing = pose == 1 ? 1 : pose == 2 ? -1 : 0;
  if (direction == down || direction == up) {
    canvas.disc(5, top + 16 + swing, 2, look.suit.mid);
    canvas.disc(17, top + 16 - swing, 2, look.suit.mid);
    canvas.disc(5, top + 18 + swing, 1, look.trim.light);
    canvas.disc(17, top + 18 - swing, 1, look.trim.light);
    return;
  }
  canvas.disc(11 + 2 * swing, top + 16, 2, look.suit.light);
  canvas.disc(11 + 2 * swing, top + 18, 1, look.trim.light);
}

void body(Canvas& canvas, const Look& look, int top) {
  canvas.ellipse(11, top + 16, 5, 4, look.suit.mid);
  if (look.tall) canvas.ellipse(11, top + 18, 6, 2, look.suit.mid);  // a skirt
  canvas.ellipse(9, top + 15, 2, 2, look.suit.light);
  canvas.fill(7, top + 18, 9, 1, look.trim.mid);
}

// Hair behind the head: pigtails, a bun, a ponytail or a bow.
void hair(Canvas& canvas, const Look& look, int direction, int top) {
  switch (look.style) {
    case 0:
      canvas.disc(3, top + 9, 3, look.trim.mid);
      canvas.disc(19, top + 9, 3, look.trim.mid);
      canvas.plot(5, top + 8, look.trim.bright);
      canvas.plot(17, top + 8, look.trim.bright);
      break;
    case 1: canvas.disc(11, top + 1, 3, look.trim.mid); break;
    case 2:
      if (direction == right) canvas.ellipse(4, top + 9, 3, 4, look.trim.mid);
      else if (direction == left) canvas.ellipse(18, top + 9, 3, 4, look.trim.mid);
      else canvas.ellipse(11, top + 2, 4, 2, look.trim.mid);
      break;
    default:
      canvas.disc(7, top + 1, 2, kPink.mid);
      canvas.disc(15, top + 1, 2, kPink.mid);
      canvas.disc(11, top + 2, 1, kPink.dark);
      break;
  }
}

// Something on top of the helmet: a knob, an antenna, a stripe or horns.
void headgear(Canvas& canvas, const Look& look, int top) {
  switch (look.style) {
    case 0: canvas.disc(11, top + 1, 1, look.trim.bright); break;
    case 1:
      canvas.fill(15, top, 1, 3, look.trim.dark);
      canvas.plot(16, top, look.trim.bright);
      break;
    case 2: canvas.fill(6, top + 5, 11, 2, look.trim.bright); break;
    default:
      canvas.fill(5, top + 1, 2, 3, kWhite);
      canvas.fill(16, top + 1, 2, 3, kWhite);
      break;
  }
}

void head(Canvas& canvas, const Look& look, const Hue& skin, int direction, int top) {
  // Hair goes under the helmet disc, which hides its inner part, while headgear is drawn after the
  // disc to lie on top.
  if (look.tall) hair(canvas, look, direction, top);
  canvas.disc(11, top + 8, 6, look.trim.mid);
  canvas.disc(9, top + 5, 1, look.trim.light);
  if (!look.tall) headgear(canvas, look, top);
  if (direction == up) {
    canvas.fill(8, top + 10, 7, 1, look.trim.dark);
    return;
  }
  int face_x = direction == right ? 13 : direction == left ? 9 : 11;
  canvas.ellipse(face_x, top + 10, direction == down ? 4 : 3, 3, skin.mid);
  canvas.plot(face_x - 1, top + 12, skin.light);
  if (direction == down) {
    canvas.fill(9, top + 9, 1, 2, kInk);
    canvas.fill(13, top + 9, 1, 2, kInk);
  } else {
    canvas.fill(face_x + (direction == right ? 1 : -1), top + 9, 1, 2, kInk);
  }
}

}  // namespace

Look player_look(uint32_t slot) {
  static const Look kLooks[8] = {
      {grey_white(), kBlue, false, 0},  {kPink, kYellow, true, 0},
      {kRed, grey_white(), false, 1},   {kCyan, kRed, true, 1},
      {kBlue, kYellow, false, 2},       {ramp_hue(kGreenRamp), ramp_hue(kOrangeRamp), true, 2},
      {kYellow, ramp_hue(kPurpleRamp), false, 3}, {ramp_hue(kPurpleRamp), kCyan, true, 3},
  };
  // Slots past 7 start over: slot 8 looks like slot 0. Each style number serves two slots, one
  // with hair and one with headgear.
  return kLooks[slot % 8];
}

Canvas player_figure(const Look& look, int direction, int pose, bool sick, Arms how, int width, int height) {
  Look drawn = look;
  Hue skin = kSkin;
  if (sick) {
    // Only suit and skin turn green; the trim keeps the player's own colours, and the lighter skin
    // still stands out from the suit.
    drawn.suit = sick_green();
    skin = {shade(kGreenRamp, 36), shade(kGreenRamp, 46), shade(kGreenRamp, 56), shade(kGreenRamp, 60)};
  }
  if (direction == left) {
    // Passes `look` and not `drawn`, since the inner call applies the sick colours itself. It asks
    // for right, so it goes no deeper than one level.
    Canvas facing_right = player_figure(look, right, pose, sick, how, width, height);
    return facing_right.mirrored();
  }
  Canvas canvas(width, height);
  int top = height - 23;
  legs(canvas, drawn, direction, pose, top);
  // Seen from behind, the arms lie behind the body and are drawn first.
  if (direction == up) arms(canvas, drawn, direction, pose, how, top);
  body(canvas, drawn, top);
  if (direction != up) arms(canvas, drawn, direction, pose, how, top);
  head(canvas, drawn, skin, direction, top);
  // Last, so that the line runs round the finished figure and not between its parts.
  canvas.outline(kInk);
  return canvas;
}

Canvas dying_frame(int frame, int width, int height) {
  Canvas canvas(width, height);
  int middle_y = height - 10;
  if (frame < 3) {
    Canvas figure = player_figure(player_look(0), down, 0, false, Arms::raised, width, height);
    // Only the figure's shape is used from here on: white in frame 0, dark grey in 1 and 2.
    uint8_t colour = frame == 0 ? kWhite : shade(kGreyRamp, 12);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Each frame sinks the figure a little further into its ashes.
        int from = y - 3 * frame;
        // Rows above the shifted figure have no source row and stay empty; in frame 2, row 6 shows
        // figure row 0.
        if (from >= 0 && figure.pixel(x, from) != kTransparent) canvas.plot(x, y, colour);
      }
    }
    if (frame > 0) {
      // The same columns and row as the eyes in head(), moved down by the same 3 rows a frame.
      canvas.plot(9, 9 + 3 * frame + height - 23, kWhite);
      canvas.plot(13, 9 + 3 * frame + height - 23, kWhite);
    }
    return canvas;
  }
  // The puff grows and thins out.
  int step = frame - 3;
  int radius = 5 + step;
  for (int puff = 0; puff < 3; ++puff) {
    // At frame 5 the puffs stand at columns 6, 11 and 16 with radius 5.
    int x = 11 + (puff - 1) * (3 + step);
    int y = middle_y - step - (puff == 1 ? 3 : 0);
    canvas.disc(x, y, radius - 2, shade(kGreyRamp, 20 + 6 * step));
  }
  // Scattered holes, more every frame.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The remainder picks holes in a fixed scatter: step 2 clears 4 of the 11 remainders, and
      // from step 6 on all are cleared, leaving an empty canvas.
      if (((x * 37 + y * 91 + x * y * 7) % 11) < 2 * step) canvas.plot(x, y, kTransparent);
    }
  }
  if (step < 2) canvas.outline(shade(kGreyRamp, 8));
  return canvas;
}

}  // namespace blastra::image
