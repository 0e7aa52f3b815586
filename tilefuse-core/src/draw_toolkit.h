// Drawing into the puzzle's 32-bit XRGB8888 picture: filled boxes and text
// in the bitmap font scaled by whole numbers. Everything is clipped to the
// picture, whatever position or size it is given.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int VIRTUAL_WIDTH = 376;
constexpr int VIRTUAL_HEIGHT = 464;
// Row pitch of the core's own picture buffer.
constexpr size_t SCREEN_PITCH = VIRTUAL_WIDTH * sizeof(uint32_t);

// A picture of VIRTUAL_WIDTH x VIRTUAL_HEIGHT pixels whose row y starts at
// byte y * pitch of pixels; pitch is at least SCREEN_PITCH and a multiple
// of 4.
struct draw_surface {
  uint8_t* pixels;
  size_t pitch;
};

// Fills the box of width x height pixels whose top-left is (x, y).
void draw_fill_box(const draw_surface& surface, int x, int y, int width, int height, uint32_t colour);
// Fills the whole picture.
void draw_fill_screen(const draw_surface& surface, uint32_t colour);

// Draws at most max_length characters of text with its top-left at (x, y):
// every glyph pixel becomes colour where the glyph has it and background
// elsewhere, scale_x by scale_y times; pixels whose value is 0 are skipped, so
// a background of 0 is transparent.
void Draw_string(const draw_surface& surface, int x, int y, const char* text, size_t max_length, int scale_x,
                 int scale_y, uint32_t colour, uint32_t background);

// Width in pixels of a text of length characters at scale.
int draw_text_width(size_t length, int scale);
// Left edge that centres a text of length characters at scale on x.
int draw_centred_left(int x, size_t length, int scale);

// a * (1 - t) + b * t
float lerp(float a, float b, float t);
// a + b * (4t^3 - 9t^2 + 6t): 0 at t = 0, 1.25 b at t = 0.5, b at t = 1.
float bump_out(float a, float b, float t);
