// Full-screen pictures: arena backgrounds in each arena's theme, the title
// and menu pictures, the draw, match-won and medal-table backgrounds.
#include <string>

#include "art_figures.h"
#include "art_palette.h"
#include "art_themes.h"
#include "board_layouts.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "painter.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;
// Both the size of the pictures built here and the row stride handed to place_rect, so canvases
// passed to place_picture must be made with these two numbers.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Copies the canvas to the heap as one 320 x 200 rectangle. The last argument is the distance
// between source rows, so a canvas of another width would come out sheared.
void place_picture(ImageWriter& image, const std::string& name, uint32_t heap_offset, const Canvas& canvas) {
  image.place_rect(name, heap_offset, kWidth, kHeight, canvas.pixels(), kWidth);
}

// Letters are 8 pixels wide times the scale: "champions" at scale 2 is 9 * 8 * 2 = 144 wide and
// starts at (320 - 144) / 2 = 88. At scale 1 more than 40 letters would give a negative start.
void centred_text(Canvas& canvas, int y, const std::string& text, uint8_t colour, int scale) {
  int width = static_cast<int>(text.size()) * 8 * scale;
  canvas.text((kWidth - width) / 2, y, text, colour, scale);
}

// The arena's board: walls and bumpers as the picture's own, the floor
// where the board is free or holds bricks (drawn by the engine over it),
// strips of the surround colour at the sides.
Canvas arena_picture(int arena, int frame) {
  Theme theme = arena_theme(arena);
  // The 19 columns take 304 of the 320 pixels; what they leave keeps this fill as the side strips.
  Canvas canvas(kWidth, kHeight, theme.surround);
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      int x = static_cast<int>(heap::kBoardScreenLeft) + 16 * column;
      // Row 12 starts at y = 192, so just the upper 8 lines of its squares fall within the 200 of
      // the picture.
      int y = 16 * row;
      char cell = board_cell(arena, row, column);
      if (cell == '#') {
        theme.wall(canvas, x, y, row, column);
      } else if (cell == 'B') {
        // The bumper is round and leaves the corners of its square unpainted, so the floor has to
        // go down first.
        theme.floor(canvas, x, y, row, column, frame);
        bumper(canvas, x, y);
      } else {
        theme.floor(canvas, x, y, row, column, frame);
      }
    }
  }
  return canvas;
}

// The heap has three pictures for arenas 1 and 2, two for arena 5 and one for the others. The
// frame number reaches the floor painters alone, so walls and bumpers stand still between the
// pictures of an arena.
void place_arenas(ImageWriter& image) {
  for (int frame = 0; frame < 3; ++frame) {
    place_picture(image, "arena 1 picture " + std::to_string(frame), heap::arena1Pictures[frame], arena_picture(1, frame));
    place_picture(image, "arena 2 picture " + std::to_string(frame), heap::arena2Pictures[frame], arena_picture(2, frame));
  }
  place_picture(image, "arena 3 picture", heap::arena3Picture, arena_picture(3, 0));
  place_picture(image, "arena 4 picture", heap::arena4Picture, arena_picture(4, 0));
  place_picture(image, "arena 5 picture 0", heap::arena5Pictures[0], arena_picture(5, 0));
  place_picture(image, "arena 5 picture 1", heap::arena5Pictures[1], arena_picture(5, 1));
  // The floors of arenas 6, 7 and 8 ignore the frame, so the 1 and 2 passed here do not change
  // what is painted.
  place_picture(image, "arena 6 picture", heap::arena6Picture, arena_picture(6, 1));
  place_picture(image, "arena 7 picture", heap::arena7Picture, arena_picture(7, 1));
  place_picture(image, "arena 8 picture", heap::arena8Picture, arena_picture(8, 2));
}

// A title in big letters with an ink shadow and outline.
void logo(Canvas& canvas, int y, const std::string& text, uint8_t colour, uint8_t light, int scale) {
  int width = static_cast<int>(text.size()) * 8 * scale;
  int x = (kWidth - width) / 2;
  // The letters get a canvas of their own, so that the recolouring and the outline below meet
  // letter pixels and not the picture behind them.
  Canvas letters(kWidth, 8 * scale);
  letters.text(x, 0, text, colour, scale);
  // The top quarter of the letters, 2 of their 8 rows times the scale, turns to the lighter
  // colour. This must come before the outline, which adds pixels of its own.
  for (int row = 0; row < 2 * scale; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      if (letters.pixel(column, row) == colour) letters.plot(column, row, light);
    }
  }
  letters.outline(kInk);
  // The shadow copies the outlined shape 3 pixels right and down, straight onto the picture.
  // Stopping 3 columns early keeps column + 3 below kWidth.
  for (int row = 0; row < letters.height(); ++row) {
    for (int column = 0; column < kWidth - 3; ++column) {
      if (letters.pixel(column, row) != kTransparent) canvas.plot(column + 3, y + row + 3, kInk);
    }
  }
  // Pasted after the shadow so that the letters lie on top of it.
  canvas.paste(letters, 0, y);
}

// Body and highlight scale with the radius, while the fuse and its sparks keep their size. For
// radius 14 at (34, 116) the highlight is a disc of radius 4 at (30, 112) and the fuse starts at
// (41, 99).
void bomb(Canvas& canvas, int x, int y, int radius) {
  canvas.disc(x, y, radius, shade(kGreyRamp, 6));
  canvas.disc(x - radius / 3, y - radius / 3, radius / 3, shade(kGreyRamp, 30));
  canvas.fill(x + radius / 2, y - radius - 3, 3, 5, shade(kOrangeRamp, 30));
  canvas.disc(x + radius / 2 + 1, y - radius - 5, 2, kYellow.bright);
  canvas.plot(x + radius / 2 + 4, y - radius - 7, kRed.light);
  canvas.plot(x + radius / 2 - 2, y - radius - 8, kYellow.light);
}

// The eight looks standing in a row on a strip of floor.
void line_up(Canvas& canvas, int y) {
  for (uint32_t slot = 0; slot < 8; ++slot) {
    Canvas figure = player_figure(player_look(slot), 0, 0, false, Arms::swinging, 23, 25);
    // Figures are 23 wide and 32 apart, so the row runs from x = 36 to 260 + 22 = 282.
    canvas.paste(figure, 36 + 32 * static_cast<int>(slot), y);
  }
}

Canvas title_picture() {
  Canvas canvas(kWidth, kHeight, shade(kPurpleRamp, 4));
  canvas.bands(0, 150, 15, shade(kPurpleRamp, 4), 8);
  // Multiplying by 97 and 53 and wrapping scatters the stars without a random source, so each
  // build gives the same sky. Star 4 lands at (388 % 320, 212 % 120) = (68, 92).
  for (int star = 0; star < 60; ++star) canvas.plot((star * 97) % kWidth, (star * 53) % 120, kWhite);
  bomb(canvas, 34, 116, 14);
  bomb(canvas, 288, 112, 10);
  logo(canvas, 36, "blastra", kYellow.light, kYellow.bright, 5);
  centred_text(canvas, 96, "eight players  one arena", kCyan.bright, 1);
  canvas.fill(0, 150, kWidth, 50, shade(kGreenRamp, 20));
  canvas.fill(0, 150, kWidth, 2, shade(kGreenRamp, 36));
  // The figures are 25 high, so from y = 128 their last rows reach 152 and overlap the green floor
  // that starts at 150. The floor must be filled before them.
  line_up(canvas, 128);
  centred_text(canvas, 172, "press a button", kWhite, 1);
  return canvas;
}

// The menu: the title, the eight slot boxes where the engine writes the
// slot texts, and the scroller's band at the bottom.
Canvas menu_picture() {
  Canvas canvas(kWidth, kHeight, kBlue.dark);
  canvas.bands(0, 66, 6, shade(kPurpleRamp, 6), 6);
  bomb(canvas, 30, 34, 12);
  bomb(canvas, 290, 34, 12);
  logo(canvas, 14, "blastra", kYellow.light, kYellow.bright, 4);
  for (int slot = 0; slot < 8; ++slot) {
    // Four boxes to a row, 80 apart; the - 4 sets the box's corner 4 pixels up and left of the
    // point inside it. Slot 5 gets x = 13 + 80 - 4 = 89 and y = 148 - 4 = 144.
    int x = 13 + 80 * (slot % 4) - 4;
    int y = (slot < 4 ? 77 : 148) - 4;
    canvas.fill(x + 2, y + 2, 56, 36, kInk);
    canvas.fill(x, y, 56, 36, shade(kPurpleRamp, 8));
    // The outer frame takes the suit colour of the slot's player, which ties the box to its
    // figure.
    canvas.frame(x, y, 56, 36, player_look(static_cast<uint32_t>(slot)).suit.light);
    canvas.frame(x + 1, y + 1, 54, 34, shade(kPurpleRamp, 16));
  }
  canvas.fill(0, 189, kWidth, 11, shade(kGreyRamp, 2));
  return canvas;
}

Canvas draw_picture(int frame) {
  Canvas canvas(kWidth, kHeight, shade(kOrangeRamp, 6));
  canvas.bands(0, kHeight, 10, shade(kOrangeRamp, 6 + 2 * frame), 5);
  for (int puff = 0; puff < 12; ++puff) {
    // The second frame moves the puffs 20 pixels right, wrapping at the edge: puff 5 goes from x =
    // 305 to 325 % 320 = 5. Their tops stay at 117 or lower, clear of the text at 100.
    canvas.disc((puff * 61 + 20 * frame) % kWidth, 130 + (puff * 23) % 50, 10 + puff % 4, shade(kGreyRamp, 20 + puff % 3 * 4));
  }
  logo(canvas, 30 + 4 * frame, "draw", kRed.light, kRed.bright, 6);
  centred_text(canvas, 100, "nobody wins this round", kWhite, 1);
  return canvas;
}

// Confetti falls on the winners' podium; the engine draws the winners on
// row 57.
Canvas winner_picture(int frame) {
  Canvas canvas(kWidth, kHeight, kBlue.dark);
  canvas.bands(0, kHeight, 20, kBlue.dark, 2);
  const uint8_t colours[] = {kRed.light, kYellow.bright, kCyan.light, kPink.light, ramp_hue(kGreenRamp).light};
  for (int piece = 0; piece < 90; ++piece) {
    int x = (piece * 113) % kWidth;
    // A piece keeps its column and falls 6 pixels a frame, coming back in at the top: piece 10 in
    // frame 3 is at y = (370 + 18) % 200 = 188.
    int y = ((piece * 37) + 6 * frame) % kHeight;
    canvas.fill(x, y, 2 + piece % 2, 2, colours[piece % 5]);
  }
  logo(canvas, 8, "winner", kYellow.light, kYellow.bright, 5);
  // The podium goes over the confetti. Its top at 84 leaves 27 rows below row 57 for the winners.
  canvas.fill(70, 84, 180, 10, kYellow.mid);
  canvas.fill(70, 84, 180, 2, kYellow.bright);
  canvas.fill(90, 94, 140, 40, kYellow.dark);
  centred_text(canvas, 110, "champions", kYellow.bright, 2);
  return canvas;
}

// A plate for each slot's name and medals, the team mode in the corner.
Canvas medal_background(const std::string& mode, int team_gap) {
  Canvas canvas(kWidth, kHeight, shade(kOrangeRamp, 6));
  canvas.bands(0, kHeight, 8, shade(kOrangeRamp, 6), 3);
  for (int row = 0; row < 8; ++row) {
    // The gap is added once per pair of rows, setting pairs apart: with a gap of 4, row 5 is at 12
    // + 110 + 8 = 130. Row 7 then starts at 178 and its shadow ends at 199, the picture's last
    // line, so a larger gap would not fit.
    int y = 12 + 22 * row + team_gap * (row / 2);
    canvas.fill(32, y + 2, 262, 20, kInk);
    canvas.fill(30, y, 262, 20, shade(kOrangeRamp, 20 + row % 2 * 4));
    canvas.frame(30, y, 262, 20, shade(kOrangeRamp, 34));
    canvas.fill(32, y + 2, 4, 16, player_look(static_cast<uint32_t>(row)).suit.light);
  }
  canvas.text(250, 2, mode, kYellow.bright);
  return canvas;
}

}  // namespace

void place_pictures(ImageWriter& image) {
  place_arenas(image);
  place_picture(image, "title picture", heap::titlePicture, title_picture());
  place_picture(image, "menu picture", heap::menuPicture, menu_picture());
  for (int frame = 0; frame < 2; ++frame) {
    place_picture(image, "draw picture " + std::to_string(frame), heap::drawPictures[frame], draw_picture(frame));
  }
  for (int frame = 0; frame < 4; ++frame) {
    place_picture(image, "match won picture " + std::to_string(frame), heap::matchWonPictures[frame],
                  winner_picture(frame));
  }
  // The order must match heap::medalBackgrounds; the words also serve as entry names and as the
  // text printed in the picture.
  const char* modes[] = {"selfie", "color", "sex"};
  for (int mode = 0; mode < 3; ++mode) {
    // The plates are spaced in pairs for mode 1, "color", alone.
    place_picture(image, std::string("medal background ") + modes[mode], heap::medalBackgrounds[mode],
                  medal_background(modes[mode], mode == 1 ? 4 : 0));
  }
}

}  // namespace blastra::image
