/*
 * Paints arenas out of 16 x 16 squares, one square per call and with no memory between calls.
 * arena_theme hands a caller the floor, wall and brick painters of an arena as function pointers,
 * together with a surround colour. The painters lay a base first and details over it, and take
 * their irregular texture from a hash of the grid position, so the same arguments give the same
 * pixels. burning_brick fetches a theme's brick and paints char and flames over it, while the
 * bumper is the same in all arenas.
 */
#include "art_themes.h"

#include "art_palette.h"

namespace blastra::image {
namespace {

// A steady pseudo-random number for a pixel, for texture.
int noise(int x, int y, int seed) {
  // The sums are unsigned so that overflow wraps; in int the same products would be undefined
  // behaviour.
  uint32_t value = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                   static_cast<uint32_t>(seed) * 2246822519u;
  // The shifts carry high bits down, so that the low byte returned below depends on the whole
  // value. The result is 0 to 255 and not negative, which lets callers use % for an offset.
  value = (value ^ (value >> 13)) * 1274126177u;
  return static_cast<int>((value ^ (value >> 16)) & 0xFF);
}

// A raised block: a fill, a light top-left edge, a dark bottom-right edge.
void block(Canvas& canvas, int x, int y, uint8_t fill, uint8_t light, uint8_t dark) {
  canvas.fill(x, y, 16, 16, fill);
  canvas.fill(x, y, 16, 1, light);
  canvas.fill(x, y, 1, 16, light);
  // The dark edges come after the light ones and so take the two shared corners, top right and
  // bottom left.
  canvas.fill(x, y + 15, 16, 1, dark);
  canvas.fill(x + 15, y, 1, 16, dark);
}

// 1, candy: cream and pink squares with sprinkles; candy walls; chocolate.
void candy_floor(Canvas& canvas, int x, int y, int row, int column, int frame) {
  canvas.fill(x, y, 16, 16, (row + column) % 2 == 0 ? kPink.bright : shade(kOrangeRamp, 58));
  const uint8_t sprinkles[] = {kRed.light, kBlue.light, kYellow.mid, kCyan.mid, kWhite};
  for (int dot = 0; dot < 3; ++dot) {
    // The offset is 1 to 14 and a sprinkle is 2 wide, so it ends at pixel 15 at most and stays in
    // its square.
    int dx = noise(row, column, dot) % 14 + 1;
    // Swapping row and column and shifting the seed gives a second number that does not simply
    // follow dx.
    int dy = noise(column, row, dot + 7) % 14 + 1;
    // The frame enters the colour index alone: sprinkles keep their places and change colour from
    // picture to picture.
    canvas.fill(x + dx, y + dy, 2, 1, sprinkles[(dot + frame + row) % 5]);
  }
}
void candy_wall(Canvas& canvas, int x, int y, int, int) {
  block(canvas, x, y, kPink.mid, kPink.bright, kPink.dark);
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      // White diagonals 2 pixels wide, repeating every 6; the bounds on i and j keep them off the
      // block's light and dark edges.
      if ((i + j) % 6 < 2 && i > 0 && j > 0 && i < 15 && j < 15) canvas.plot(x + i, y + j, kWhite);
    }
  }
}
void chocolate(Canvas& canvas, int x, int y) {
  Hue brown = {shade(kOrangeRamp, 8), shade(kOrangeRamp, 16), shade(kOrangeRamp, 24), shade(kOrangeRamp, 32)};
  block(canvas, x, y, brown.mid, brown.light, brown.dark);
  // Two grooves cross in the middle and divide the block into four pieces, two of which get a
  // highlight.
  canvas.fill(x + 7, y + 1, 2, 14, brown.dark);
  canvas.fill(x + 1, y + 7, 14, 2, brown.dark);
  canvas.fill(x + 2, y + 2, 3, 1, brown.bright);
  canvas.fill(x + 10, y + 10, 3, 1, brown.bright);
}

// 2, penguins: ice with glints; snow blocks; ice cubes.
void ice_floor(Canvas& canvas, int x, int y, int row, int column, int frame) {
  canvas.fill(x, y, 16, 16, (row + column) % 2 == 0 ? kWhite : kCyan.bright);
  // Roughly a third of the squares get a glint, and the same ones in each frame since the frame is
  // not hashed.
  if (noise(row, column, 3) % 3 == 0) {
    int glint_x = x + 3 + (noise(row, column, 1) % 9);
    int glint_y = y + 3 + (noise(column, row, 2) % 9);
    // Over frames 0 to 2 a glint flares into a cross exactly once, at a time set by its position:
    // row 2, column 3 flares in frame 1, as 1 + 2 + 3 = 6. The 3 to 11 range above leaves room for
    // the arms.
    if ((frame + row + column) % 3 == 0) {
      canvas.fill(glint_x - 1, glint_y, 3, 1, kCyan.light);
      canvas.fill(glint_x, glint_y - 1, 1, 3, kCyan.light);
    } else {
      canvas.plot(glint_x, glint_y, kCyan.light);
    }
  }
  canvas.plot(x + noise(row, column, 9) % 16, y + 12, kCyan.light);
}
void snow_wall(Canvas& canvas, int x, int y, int, int) {
  block(canvas, x, y, kBlue.mid, kBlue.light, kBlue.dark);
  canvas.fill(x + 1, y + 1, 14, 4, kWhite);
  canvas.fill(x + 3, y + 5, 3, 2, kWhite);
  canvas.fill(x + 10, y + 5, 2, 3, kWhite);
}
void ice_cube(Canvas& canvas, int x, int y) {
  block(canvas, x, y, kBlue.light, kCyan.bright, kBlue.mid);
  canvas.fill(x + 2, y + 2, 5, 2, kWhite);
  canvas.fill(x + 2, y + 4, 2, 3, kWhite);
}

// 3, board game: a chessboard; wooden pegs; dominoes.
void chess_floor(Canvas& canvas, int x, int y, int row, int column, int) {
  canvas.fill(x, y, 16, 16, (row + column) % 2 == 0 ? shade(kGreyRamp, 52) : shade(kGreyRamp, 16));
}
void peg_wall(Canvas& canvas, int x, int y, int row, int column) {
  // The peg is round, so the chessboard is painted first to fill the corners; row and column keep
  // its colours in step with the squares around it.
  chess_floor(canvas, x, y, row, column, 0);
  Hue wood = ramp_hue(kOrangeRamp);
  canvas.disc(x + 8, y + 8, 7, wood.dark);
  // One pixel higher and smaller than the dark disc, which leaves a dark rim that is thickest at
  // the bottom.
  canvas.disc(x + 8, y + 7, 6, wood.mid);
  canvas.disc(x + 6, y + 5, 2, wood.light);
}
void domino(Canvas& canvas, int x, int y) {
  block(canvas, x, y, kWhite, kWhite, shade(kGreyRamp, 30));
  canvas.fill(x + 2, y + 7, 12, 1, kInk);
  canvas.disc(x + 5, y + 4, 1, kInk);
  canvas.disc(x + 11, y + 4, 1, kInk);
  canvas.disc(x + 8, y + 11, 1, kInk);
}

// 4, jungle: grass; mossy stone; bushes.
void grass_floor(Canvas& canvas, int x, int y, int row, int column, int) {
  canvas.fill(x, y, 16, 16, shade(kGreenRamp, (row + column) % 2 == 0 ? 26 : 30));
  for (int blade = 0; blade < 6; ++blade) {
    int bx = x + noise(row, column, blade) % 16;
    // Blades are 2 high, so the start is held to 0 to 13 and the tip stays in the square.
    int by = y + noise(column, row, blade + 5) % 14;
    canvas.fill(bx, by, 1, 2, shade(kGreenRamp, 40));
  }
}
void stone_wall(Canvas& canvas, int x, int y, int row, int column) {
  block(canvas, x, y, shade(kGreyRamp, 32), shade(kGreyRamp, 44), shade(kGreyRamp, 18));
  canvas.fill(x + 1, y + 8, 14, 1, shade(kGreyRamp, 22));
  canvas.fill(x + 8, y + 1, 1, 7, shade(kGreyRamp, 22));
  for (int moss = 0; moss < 5; ++moss) {
    canvas.plot(x + 1 + noise(row, column, moss) % 14, y + 1 + noise(column, row, moss) % 6, shade(kGreenRamp, 30));
  }
}
// Discs leave the corners of the square unpainted, so on an empty canvas they stay transparent,
// and burning_brick then leaves them uncharred.
void bush(Canvas& canvas, int x, int y) {
  Hue green = ramp_hue(kGreenRamp);
  canvas.disc(x + 5, y + 9, 5, green.dark);
  canvas.disc(x + 11, y + 9, 5, green.dark);
  canvas.disc(x + 8, y + 5, 5, green.mid);
  canvas.disc(x + 6, y + 4, 2, green.light);
  canvas.plot(x + 11, y + 10, kRed.light);
  canvas.plot(x + 4, y + 11, kRed.light);
}

// 5, sky: the window colours, where the drifting clouds show; stone
// columns; clouds.
void sky_floor(Canvas& canvas, int x, int y, int, int, int frame) {
  for (int j = 0; j < 16; ++j) {
    // The stripe follows the height in the picture, not in the square, so it runs on across
    // squares although 12 does not divide 16. Frame 0 has stripes at y = 0 to 2 and 12 to 14;
    // frame 1 has one at 8 to 10, 4 pixels higher.
    bool stripe = (y + j + 4 * frame) % 12 < 3;
    canvas.fill(x, y + j, 16, 1, stripe ? kSkyStripe : kSky);
  }
}
void column_wall(Canvas& canvas, int x, int y, int, int) {
  block(canvas, x, y, shade(kGreyRamp, 48), kWhite, shade(kGreyRamp, 30));
  for (int flute = 3; flute < 15; flute += 4) canvas.fill(x + flute, y + 2, 1, 12, shade(kGreyRamp, 38));
}
void cloud(Canvas& canvas, int x, int y) {
  canvas.disc(x + 5, y + 9, 5, shade(kGreyRamp, 50));
  canvas.disc(x + 11, y + 9, 5, shade(kGreyRamp, 50));
  canvas.disc(x + 8, y + 6, 5, kWhite);
  // Fills in between the two lower discs to give the cloud a flat base.
  canvas.fill(x + 1, y + 11, 14, 3, shade(kGreyRamp, 50));
}

// 6, pink: tiles with hearts; marble; gift boxes.
void heart(Canvas& canvas, int x, int y, uint8_t colour) {
  canvas.fill(x, y, 2, 2, colour);
  canvas.fill(x + 3, y, 2, 2, colour);
  canvas.fill(x, y + 1, 5, 2, colour);
  canvas.fill(x + 1, y + 3, 3, 1, colour);
  canvas.plot(x + 2, y + 4, colour);
}
void heart_floor(Canvas& canvas, int x, int y, int row, int column, int) {
  canvas.fill(x, y, 16, 16, kPink.light);
  canvas.frame(x, y, 16, 16, kPink.mid);
  // The heart is 5 x 5, so an offset of 6 puts it near the middle of its tile; the tiles between
  // stay plain.
  if ((row + column) % 2 == 0) heart(canvas, x + 6, y + 6, kPink.bright);
}
void marble_wall(Canvas& canvas, int x, int y, int row, int column) {
  block(canvas, x, y, kPink.mid, kPink.bright, kPink.dark);
  for (int vein = 0; vein < 12; ++vein) {
    canvas.plot(x + 2 + (vein + noise(row, column, 1) % 4) % 12, y + 2 + vein, kPink.light);
  }
}
void gift(Canvas& canvas, int x, int y) {
  block(canvas, x, y, shade(kPurpleRamp, 40), shade(kPurpleRamp, 52), shade(kPurpleRamp, 24));
  // The ribbons run the full 16 pixels, over the block's edges, and the bow covers their crossing.
  canvas.fill(x + 7, y, 2, 16, kYellow.light);
  canvas.fill(x, y + 7, 16, 2, kYellow.light);
  canvas.disc(x + 8, y + 7, 2, kYellow.bright);
}

// 7, aliens: riveted plates; glowing machines; crates.
void plate_floor(Canvas& canvas, int x, int y, int row, int column, int) {
  canvas.fill(x, y, 16, 16, shade(kGreyRamp, (row + column) % 2 == 0 ? 24 : 28));
  canvas.frame(x, y, 16, 16, shade(kGreyRamp, 18));
  // The corner number splits into column and row bits, giving rivets at 2 and 13 both ways; corner
  // 3 is at (13, 13).
  for (int corner = 0; corner < 4; ++corner) canvas.plot(x + 2 + 11 * (corner % 2), y + 2 + 11 * (corner / 2), shade(kGreyRamp, 44));
}
void machine_wall(Canvas& canvas, int x, int y, int row, int column) {
  block(canvas, x, y, kBlue.dark, kBlue.mid, kInk);
  canvas.fill(x + 3, y + 3, 10, 4, kInk);
  // The light starts at 4 to 10 and is 2 wide, so it stays within the dark panel, columns 3 to 12.
  canvas.fill(x + 4 + noise(row, column, 0) % 7, y + 4, 2, 2, kCyan.light);
  canvas.fill(x + 3, y + 10, 10, 1, kCyan.mid);
}
void crate(Canvas& canvas, int x, int y) {
  block(canvas, x, y, shade(kGreyRamp, 40), shade(kGreyRamp, 52), shade(kGreyRamp, 20));
  for (int i = 2; i < 14; ++i) {
    canvas.plot(x + i, y + i, shade(kGreyRamp, 20));
    canvas.plot(x + 15 - i, y + i, shade(kGreyRamp, 20));
  }
  canvas.frame(x + 1, y + 1, 14, 14, kYellow.mid);
}

// 8, soccer: a striped pitch with its lines; the stands' boards; kit bags.
void pitch_floor(Canvas& canvas, int x, int y, int row, int column, int) {
  canvas.fill(x, y, 16, 16, shade(kGreenRamp, column % 2 == 0 ? 28 : 34));
  // Column 9 is the middle one of the 19, and pixels 7 and 8 are the middle of its square, so the
  // halfway line sits in the centre of the board.
  if (column == 9) canvas.fill(x + 7, y, 2, 16, kWhite);
  // Row 6 is the middle of the 13 rows; short lines on either side of column 9 make a cross with
  // the halfway line.
  if (row == 6 && (column == 8 || column == 10)) canvas.fill(x, y + 7, 16, 2, kWhite);
}
void board_wall(Canvas& canvas, int x, int y, int row, int column) {
  const Hue colours[] = {kRed, kBlue, kYellow};
  // The three colours run in diagonals over the board: row 2, column 3 gives 5 % 3 = 2, yellow.
  Hue hue = colours[(row + column) % 3];
  block(canvas, x, y, hue.mid, hue.light, hue.dark);
  canvas.fill(x + 2, y + 6, 12, 4, kWhite);
  canvas.fill(x + 4, y + 7, 8, 2, hue.dark);
}
void kit_bag(Canvas& canvas, int x, int y) {
  canvas.fill(x + 1, y + 4, 14, 11, kBlue.mid);
  canvas.fill(x + 1, y + 4, 14, 2, kBlue.light);
  canvas.fill(x + 5, y + 1, 6, 4, kBlue.dark);
  canvas.fill(x + 1, y + 9, 14, 2, kWhite);
  // Drawn last so that the ink also covers the line where the handle overlaps the bag.
  canvas.frame(x + 1, y + 4, 14, 11, kInk);
}

}  // namespace

// Values are matched to Theme's fields by position. The three painter types differ in their
// parameters, so a mix-up does not compile. Arena 8 is served by the default, as is a number
// outside 1 to 8.
Theme arena_theme(int arena) {
  switch (arena) {
    case 1: return {candy_floor, candy_wall, chocolate, kPink.dark};
    case 2: return {ice_floor, snow_wall, ice_cube, kBlue.dark};
    case 3: return {chess_floor, peg_wall, domino, shade(kPurpleRamp, 8)};
    case 4: return {grass_floor, stone_wall, bush, shade(kGreenRamp, 8)};
    case 5: return {sky_floor, column_wall, cloud, kSkyStripe};
    case 6: return {heart_floor, marble_wall, gift, kPink.dark};
    case 7: return {plate_floor, machine_wall, crate, kInk};
    default: return {pitch_floor, board_wall, kit_bag, shade(kGreenRamp, 12)};
  }
}

void burning_brick(Canvas& canvas, int arena, int step) {
  // Indexed by step without a check, so step must be 0 to 7. The flame grows to its full radius of
  // 8 at step 3 and then dies down.
  static constexpr int kFlame[8] = {3, 5, 7, 8, 7, 5, 3, 2};
  // From step 5 the brick is gone. The canvas must come in empty, as the charring below works on
  // whatever is already painted there.
  if (step < 5) arena_theme(arena).brick(canvas, 0, 0);
  // The brick chars as it burns.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The noise depends on the pixel alone while the limit grows, so a charred pixel stays
      // charred: about 1 in 8 at step 0, 5 in 8 at step 4.
      if (canvas.pixel(x, y) != kTransparent && noise(x, y, 1) % 8 < step + 1) canvas.plot(x, y, shade(kGreyRamp, 6));
    }
  }
  int radius = kFlame[step];
  // Three ellipses, largest first, with each centre a pixel lower so the hot core sits near the
  // base. At step 3 the radii are 8, 5 and 2, centred at y = 8, 9 and 10.
  canvas.ellipse(8, 10 - radius / 3, radius, radius, kRed.mid);
  canvas.ellipse(8, 11 - radius / 3, radius * 2 / 3, radius * 2 / 3, ramp_hue(kOrangeRamp).bright);
  canvas.ellipse(8, 12 - radius / 3, radius / 3, radius / 3, kYellow.bright);
  if (step >= 6) {
    // The step is part of the hash, so the embers lie in different places at steps 6 and 7.
    for (int ember = 0; ember < 6; ++ember) canvas.plot(2 + noise(ember, step, 4) % 12, 10 + noise(step, ember, 5) % 5, kRed.light);
  }
}

// Concentric discs, largest first, since each smaller one covers the middle of the one before.
void bumper(Canvas& canvas, int x, int y) {
  canvas.disc(x + 8, y + 8, 7, shade(kPurpleRamp, 30));
  canvas.disc(x + 8, y + 8, 5, shade(kPurpleRamp, 48));
  canvas.disc(x + 8, y + 8, 2, kWhite);
}

}  // namespace blastra::image
