// Full-screen pictures: arena backgrounds, the title and menu pictures, the
// draw, match-won and medal-table backgrounds. Simple on purpose: each says
// what it is and moves between its animation frames.
#include <string>

#include "art_palette.h"
#include "board_layouts.h"
#include "heap_layout.h"
#include "image_parts.h"
#include "painter.h"

namespace blastra::image {
namespace {

namespace heap = heap_layout;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

void place_picture(ImageWriter& image, const std::string& name, uint32_t heap_offset, const Canvas& canvas) {
  image.place_rect(name, heap_offset, kWidth, kHeight, canvas.pixels(), kWidth);
}

void centred_text(Canvas& canvas, int y, const std::string& text, uint8_t colour, int scale) {
  int width = static_cast<int>(text.size()) * 8 * scale;
  canvas.text((kWidth - width) / 2, y, text, colour, scale);
}

// The board of `arena` on its squares: floor where the board is free or
// holds bricks (drawn by the engine), walls and bumpers as the picture's own.
void draw_board(Canvas& canvas, int arena, uint8_t floor, uint8_t floor_alternate, uint8_t wall) {
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      int x = static_cast<int>(heap::kBoardScreenLeft) + 16 * column;
      int y = 16 * row;
      char cell = board_cell(arena, row, column);
      if (cell == '#' || cell == 'B') {
        canvas.fill(x, y, 16, 16, cell == 'B' ? shade(kPurpleRamp, 40) : wall);
        canvas.frame(x, y, 16, 16, shade(kGreyRamp, 45));
      } else {
        canvas.fill(x, y, 16, 16, (row + column) % 2 != 0 ? floor_alternate : floor);
      }
    }
  }
}

// The arena's board over a coloured surround; the frames of an animated
// background differ in their floor's shade.
Canvas arena_picture(int arena, int frame) {
  static constexpr uint8_t kRamps[] = {kGreyRamp, kGreenRamp, kOrangeRamp, kPurpleRamp};
  uint8_t ramp = kRamps[arena % 4];
  Canvas canvas(kWidth, kHeight, shade(ramp, 6));
  draw_board(canvas, arena, shade(ramp, 14 + 4 * frame), shade(ramp, 18 + 4 * frame), shade(kGreyRamp, 30));
  return canvas;
}

// Arena 5: its floor in the window colours, so the drifting clouds show on
// every free square.
Canvas sky_arena_picture(int frame) {
  Canvas canvas(kWidth, kHeight, kSky);
  draw_board(canvas, 5, kSky, kSky, shade(kGreyRamp, 30));
  for (int y = frame * 4; y < kHeight; y += 12) {
    for (int x = 0; x < kWidth; ++x) {
      for (int line = 0; line < 3; ++line) {
        if (y + line < kHeight && canvas.pixel(x, y + line) == kSky) canvas.plot(x, y + line, kSkyStripe);
      }
    }
  }
  return canvas;
}

void place_arenas(ImageWriter& image) {
  for (int frame = 0; frame < 3; ++frame) {
    place_picture(image, "arena 1 picture " + std::to_string(frame), heap::arena1Pictures[frame], arena_picture(1, frame));
    place_picture(image, "arena 2 picture " + std::to_string(frame), heap::arena2Pictures[frame], arena_picture(2, frame));
  }
  place_picture(image, "arena 3 picture", heap::arena3Picture, arena_picture(3, 0));
  place_picture(image, "arena 4 picture", heap::arena4Picture, arena_picture(4, 0));
  place_picture(image, "arena 5 picture 0", heap::arena5Pictures[0], sky_arena_picture(0));
  place_picture(image, "arena 5 picture 1", heap::arena5Pictures[1], sky_arena_picture(1));
  place_picture(image, "arena 6 picture", heap::arena6Picture, arena_picture(6, 1));
  place_picture(image, "arena 7 picture", heap::arena7Picture, arena_picture(7, 1));
  place_picture(image, "arena 8 picture", heap::arena8Picture, arena_picture(8, 2));
}

Canvas title_picture() {
  Canvas canvas(kWidth, kHeight, shade(kPurpleRamp, 4));
  canvas.bands(0, kHeight, 25, shade(kPurpleRamp, 6), 6);
  centred_text(canvas, 60, "blastra", shade(kOrangeRamp, 60), 5);
  centred_text(canvas, 120, "eight players  one arena", shade(kGreenRamp, 55), 1);
  centred_text(canvas, 150, "press a button", shade(kGreyRamp, 60), 1);
  return canvas;
}

// The menu: a title, the eight slot boxes where the engine writes the slot
// texts, and the scroller's band at the bottom.
Canvas menu_picture() {
  Canvas canvas(kWidth, kHeight, shade(kGreyRamp, 5));
  canvas.bands(0, 64, 8, shade(kGreyRamp, 8), 4);
  centred_text(canvas, 16, "blastra", shade(kOrangeRamp, 58), 4);
  for (int slot = 0; slot < 8; ++slot) {
    int x = 13 + 80 * (slot % 4) - 4;
    int y = (slot < 4 ? 77 : 148) - 4;
    canvas.fill(x, y, 56, 36, shade(kPurpleRamp, 6));
    canvas.frame(x, y, 56, 36, shade(kPurpleRamp, 30));
  }
  canvas.fill(0, 189, kWidth, 11, shade(kGreyRamp, 2));
  return canvas;
}

Canvas banner_picture(const std::string& text, uint8_t ramp, int frame) {
  Canvas canvas(kWidth, kHeight, shade(ramp, 4));
  canvas.bands(0, kHeight, 10, shade(ramp, 6 + 2 * frame), 5);
  centred_text(canvas, 20 + 4 * frame, text, shade(ramp, 60), 5);
  return canvas;
}

Canvas medal_background(const std::string& mode) {
  Canvas canvas(kWidth, kHeight, shade(kGreyRamp, 3));
  for (int row = 0; row < 8; ++row) canvas.fill(30, 12 + 22 * row, 260, 20, shade(kGreyRamp, 7 + row % 2 * 3));
  canvas.text(230, 2, mode, shade(kGreenRamp, 50));
  return canvas;
}

}  // namespace

void place_pictures(ImageWriter& image) {
  place_arenas(image);
  place_picture(image, "title picture", heap::titlePicture, title_picture());
  place_picture(image, "menu picture", heap::menuPicture, menu_picture());
  for (int frame = 0; frame < 2; ++frame) {
    place_picture(image, "draw picture " + std::to_string(frame), heap::drawPictures[frame],
                  banner_picture("draw", kOrangeRamp, frame));
  }
  for (int frame = 0; frame < 4; ++frame) {
    place_picture(image, "match won picture " + std::to_string(frame), heap::matchWonPictures[frame],
                  banner_picture("winner", kGreenRamp, frame));
  }
  const char* modes[] = {"selfie", "color", "sex"};
  for (int mode = 0; mode < 3; ++mode) {
    place_picture(image, std::string("medal background ") + modes[mode], heap::medalBackgrounds[mode],
                  medal_background(modes[mode]));
  }
}

}  // namespace blastra::image
