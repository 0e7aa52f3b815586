// Each arena's monsters: a creature of the arena's theme walking in four
// directions, its dying frames and, for arena 7's aliens, the blinks.
#include <algorithm>
#include <string>

#include "art_palette.h"
#include "art_pieces.h"
#include "image_parts.h"
#include "sprite_layout.h"

namespace blastra::image {
namespace {

namespace sprites = sprite_layout;

// Unscoped so that the values compare directly with the plain int in Frame; the numbers must match
// the 0..3 that the sheet loop runs through and passes to monsterWalkCell.
enum Direction { down = 0, right = 1, left = 2, up = 3 };

// What one sprite shows. It is filled by position as {direction, phase, blink}, so the field order
// matters to each caller.
struct Frame {
  int direction;  // 0 down, 1 right, 2 left, 3 up
  int phase;      // 0..3
  int blink;      // 0 open eyes, 1 half closed, 2 closed
};

// One pixel down on phases 1 and 3, none on 0 and 2. Bodies add it while feet() keeps its own
// rows, so the body dips over planted feet.
int bob(const Frame& frame) { return frame.phase % 2; }

// Two eyes looking the way the creature goes; none from behind.
void eyes(Canvas& canvas, int x, int y, int apart, const Frame& frame, int size = 1) {
  if (frame.direction == up) return;
  // Sideways, both eyes slide two pixels toward the heading and the pupil moves one more, so the
  // gaze leads the head.
  int look = frame.direction == right ? 1 : frame.direction == left ? -1 : 0;
  for (int side : {-1, 1}) {
    int eye_x = x + side * apart + look * 2;
    canvas.disc(eye_x, y, size, kWhite);
    if (frame.blink == 0) {
      canvas.plot(eye_x + look, y, kInk);
    } else {
      // The lid covers the white from row y down when half closed, or from y - size when closed:
      // with size 2 that is 3 rows or 5. The ink line across row y then marks the lashes.
      canvas.fill(eye_x - size, y - (frame.blink == 2 ? size : 0), 2 * size + 1, frame.blink == 2 ? 2 * size + 1 : size + 1,
                  shade(kGreenRamp, 30));
      canvas.fill(eye_x - size, y, 2 * size + 1, 1, kInk);
    }
  }
}

// Two feet 4 pixels wide, mirrored about column 10: with apart 4 they cover columns 5..8 and
// 12..15. Phase 1 lifts the left one by a row and phase 3 the right one; on phases 0 and 2 both
// stand level.
void feet(Canvas& canvas, int y, const Hue& hue, const Frame& frame, int apart = 4) {
  int step = frame.phase == 1 ? 1 : frame.phase == 3 ? -1 : 0;
  canvas.fill(10 - apart - 1, y - (step > 0 ? 1 : 0), 4, 2, hue.dark);
  canvas.fill(10 + apart - 2, y - (step < 0 ? 1 : 0), 4, 2, hue.dark);
}

// Candy: a wobbling jelly drop.
void jelly(Canvas& canvas, const Frame& frame) {
  // The drop gets wider as it gets lower, with its base held still: centre 12 with radius 8 and
  // centre 13 with radius 7 both end at row 20.
  int squash = bob(frame);
  canvas.ellipse(10, 12 + squash, 8 + squash, 8 - squash, kPink.mid);
  canvas.ellipse(10, 5 + squash, 3, 3, kPink.mid);
  canvas.disc(7, 9 + squash, 2, kPink.bright);
  eyes(canvas, 10, 12 + squash, 3, frame);
}

// Feet come first so that the body overlaps them, and the beak last so that it lies over the face.
// Belly and beak shift toward the heading and are left out from behind.
void penguin(Canvas& canvas, const Frame& frame) {
  int y = bob(frame);
  feet(canvas, 20, ramp_hue(kOrangeRamp), frame, 3);
  canvas.ellipse(10, 11 + y, 7, 9, kBlue.dark);
  if (frame.direction != up) canvas.ellipse(10 + (frame.direction == right ? 2 : frame.direction == left ? -2 : 0), 13 + y, 4, 6, kWhite);
  eyes(canvas, 10, 6 + y, 2, frame);
  if (frame.direction != up) canvas.fill(9 + (frame.direction == right ? 3 : frame.direction == left ? -3 : 0), 8 + y, 3, 2, kYellow.mid);
}

// Board: a rolling die; its pips turn as it rolls.
void die(Canvas& canvas, const Frame& frame) {
  // The die has no eyes and reads only the phase, so its four directions look alike.
  canvas.fill(2, 3 + bob(frame), 17, 17, kWhite);
  canvas.frame(2, 3 + bob(frame), 17, 17, shade(kGreyRamp, 40));
  static constexpr int kPips[4][6][2] = {{{10, 11}},
                                         {{6, 7}, {14, 15}},
                                         {{6, 7}, {10, 11}, {14, 15}},
                                         {{6, 7}, {14, 7}, {6, 15}, {14, 15}}};
  // Shorter rows of kPips are padded with {0, 0}; these counts keep the padding from being drawn
  // as pips in the corner.
  static constexpr int kCounts[4] = {1, 2, 3, 4};
  for (int pip = 0; pip < kCounts[frame.phase]; ++pip) {
    canvas.disc(kPips[frame.phase][pip][0], kPips[frame.phase][pip][1] + bob(frame), 1, kRed.mid);
  }
}

void frog(Canvas& canvas, const Frame& frame) {
  Hue green = ramp_hue(kGreenRamp);
  // Body and eye bumps rise two rows on the step phases while the feet stay down. The bumps sit at
  // columns 5 and 15, which is why eyes() gets 10 with a distance of 5.
  int hop = frame.phase == 1 || frame.phase == 3 ? 2 : 0;
  feet(canvas, 19, green, frame, 6);
  canvas.ellipse(10, 14 - hop, 9, 6, green.mid);
  canvas.ellipse(10, 16 - hop, 5, 3, kYellow.light);
  canvas.disc(5, 8 - hop, 3, green.mid);
  canvas.disc(15, 8 - hop, 3, green.mid);
  eyes(canvas, 10, 8 - hop, 5, frame);
}

// Sky: a bird flapping its wings.
void bird(Canvas& canvas, const Frame& frame) {
  // Negative is the raised wing: -4 puts its centre at row 8 with a height radius of 4, while 3
  // halves to 1 and gives row 11 with radius 2, a flatter lowered wing.
  int wing = frame.phase % 2 == 0 ? -4 : 3;
  canvas.ellipse(10, 11, 6, 6, kBlue.light);
  canvas.ellipse(3, 10 + wing / 2, 3, 2 + (wing < 0 ? 2 : 0), kBlue.mid);
  canvas.ellipse(17, 10 + wing / 2, 3, 2 + (wing < 0 ? 2 : 0), kBlue.mid);
  canvas.ellipse(10, 14, 3, 2, kWhite);
  eyes(canvas, 10, 9, 2, frame);
  if (frame.direction != up) canvas.fill(9 + (frame.direction == right ? 4 : frame.direction == left ? -4 : 0), 11, 3, 2, kYellow.mid);
  feet(canvas, 19, ramp_hue(kOrangeRamp), frame, 2);
}

void pig(Canvas& canvas, const Frame& frame) {
  int y = bob(frame);
  feet(canvas, 19, kPink, frame, 5);
  canvas.ellipse(10, 12 + y, 9, 7, kPink.light);
  canvas.fill(3, 4 + y, 3, 3, kPink.mid);
  canvas.fill(15, 4 + y, 3, 3, kPink.mid);
  eyes(canvas, 10, 9 + y, 3, frame);
  if (frame.direction != up) {
    // The nostrils are placed from the shifted snout, so they follow it when the pig turns.
    int snout = 10 + (frame.direction == right ? 5 : frame.direction == left ? -5 : 0);
    canvas.ellipse(snout, 13 + y, 3, 2, kPink.mid);
    canvas.plot(snout - 1, 13 + y, kPink.dark);
    canvas.plot(snout + 1, 13 + y, kPink.dark);
  }
}

// Aliens: 17 pixels wide, an antenna and big eyes that blink.
void alien(Canvas& canvas, const Frame& frame) {
  Hue green = ramp_hue(kGreenRamp);
  int y = bob(frame);
  feet(canvas, 19, green, frame, 3);
  canvas.ellipse(8, 14 + y, 5, 4, green.mid);
  canvas.ellipse(8, 8 + y, 7, 5, green.light);
  canvas.fill(8, 0 + y, 1, 3, green.dark);
  canvas.disc(8, 1 + y, 1, kRed.light);
  if (frame.direction == up) return;
  Frame looking = frame;
  eyes(canvas, 8, 8 + y, 3, looking, 2);
}

// The ball itself stays put; only its patches and feet move, so it seems to roll on the spot.
void ball(Canvas& canvas, const Frame& frame) {
  feet(canvas, 19, kRed, frame, 4);
  canvas.disc(10, 10, 8, kWhite);
  static constexpr int kPatches[4][2] = {{10, 10}, {5, 6}, {15, 6}, {10, 16}};
  for (int patch = 0; patch < 4; ++patch) {
    // Each patch moves to the next position per phase and is back after four. The large patch 0
    // starts in the centre and is at {5, 6} in phase 1.
    int turn = (patch + frame.phase) % 4;
    canvas.disc(kPatches[turn][0], kPatches[turn][1], patch == 0 ? 2 : 1, kInk);
  }
  eyes(canvas, 10, 8, 3, frame);
}

// Draws on an empty canvas of the arena's own cell size. The outline has to come last, once the
// whole shape is there; arena 8 takes the default case.
Canvas creature(uint32_t arena, const Frame& frame) {
  Canvas canvas(static_cast<int>(sprites::monsterWidth(arena)), static_cast<int>(sprites::kMonsterRows));
  switch (arena) {
    case 1: jelly(canvas, frame); break;
    case 2: penguin(canvas, frame); break;
    case 3: die(canvas, frame); break;
    case 4: frog(canvas, frame); break;
    case 5: bird(canvas, frame); break;
    case 6: pig(canvas, frame); break;
    case 7: alien(canvas, frame); break;
    default: ball(canvas, frame); break;
  }
  canvas.outline(kInk);
  return canvas;
}

// Frames 0..2 rework the standing creature with its eyes shut, and frames 3..7 replace it with
// four stars flying apart around a shrinking puff.
Canvas monster_dying(uint32_t arena, int frame) {
  Canvas canvas(static_cast<int>(sprites::monsterWidth(arena)), static_cast<int>(sprites::kMonsterRows));
  int middle = canvas.width() / 2;
  if (frame < 3) {
    Canvas whole = creature(arena, {down, 0, 2});
    int squash = 3 * frame;
    for (int y = squash; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // Squash is 0, 3 and 6, and that many top rows stay blank. At 0 the source row equals y,
        // so frame 0 is the full silhouette in white; the scale is at most 1, so the source row
        // stays inside the canvas.
        int from = squash + (y - squash) * (canvas.height() - squash) / canvas.height();
        if (whole.pixel(x, from) == kTransparent) continue;
        canvas.plot(x, y, frame == 0 ? kWhite : whole.pixel(x, from));
      }
    }
    return canvas;
  }
  int step = frame - 3;
  // The sideways spread stops two pixels short of half the width, which keeps the stars on narrow
  // canvases. At 17 pixels it runs 2, 4, 6, 6, 6 while the vertical spread goes on to 10.
  int spread = std::min(2 + 2 * step, middle - 2);
  for (int star = 0; star < 4; ++star) {
    int dx = (star % 2 == 0 ? -1 : 1) * spread;
    int dy = (star < 2 ? -1 : 1) * (2 + 2 * step);
    canvas.fill(middle + dx - 1, 12 + dy, 3, 1, kYellow.bright);
    canvas.fill(middle + dx, 11 + dy, 1, 3, kYellow.bright);
  }
  // The puff has radius 4, 3 and 2, then is gone; the last two frames hold stars alone.
  if (step < 3) canvas.disc(middle, 12, 4 - step, shade(kGreyRamp, 40));
  return canvas;
}

void place_monster_sheet(ImageWriter& image, uint32_t arena) {
  uint32_t sheet = sprites::monsterSheet(arena);
  std::string name = "monster " + std::to_string(arena) + " frame ";
  auto place = [&](uint32_t cell, const Canvas& frame) {
    place_canvas(image, name + std::to_string(cell), sheet + sprites::monsterCellOffset(arena, cell), frame);
  };
  for (int direction = 0; direction < 4; ++direction) {
    for (int phase = 0; phase < 4; ++phase) {
      place(sprites::monsterWalkCell(static_cast<uint32_t>(direction), static_cast<uint32_t>(phase)),
            creature(arena, {direction, phase, 0}));
    }
    if (arena == 7) {
      // The blinks go into the two cells just before the standing one, half closed nearer. The
      // layout must keep those cells free in each direction, or a blink would land on another
      // frame.
      uint32_t standing = sprites::monsterWalkCell(static_cast<uint32_t>(direction), 0);
      place(standing - 1, creature(arena, {direction, 0, 1}));
      place(standing - 2, creature(arena, {direction, 0, 2}));
    }
  }
  for (int frame = 0; frame < 8; ++frame) place(sprites::kMonsterDyingCell + frame, monster_dying(arena, frame));
}

}  // namespace

void place_monsters(ImageWriter& image) {
  for (uint32_t arena = 1; arena <= 8; ++arena) place_monster_sheet(image, arena);
}

}  // namespace blastra::image
