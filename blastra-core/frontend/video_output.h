// The picture of each frame: the engine's 320 x 200 palette picture turned
// into XRGB8888 pixels, drawn into the front end's software framebuffer when
// it offers a fitting one, else into the core's own buffer, and handed to
// the video-refresh callback.
#pragma once

#include <cstdint>

namespace blastra {

inline constexpr unsigned kScreenWidth = 320;
inline constexpr unsigned kScreenHeight = 200;

// Allocates the core's own picture buffer, zeroed.
void video_output_init();
void video_output_free();

// One 6-bit palette entry as an XRGB8888 pixel, each channel c widened to
// eight bits as (c << 2) | (c >> 4).
uint32_t xrgb_from_vga(uint8_t red, uint8_t green, uint8_t blue);

// Converts the picture into `pixels` (rows `rowLength` pixels apart): from
// `vgaWindow` while `screenFlag` is 1, else from `screenBuffer`, which is
// copied into `vgaWindow` on the way.
void update_vga(uint32_t* pixels, unsigned rowLength);

// Step 6 of retro_run: framebuffer choice, conversion and refresh call.
void video_output_frame();

}  // namespace blastra
