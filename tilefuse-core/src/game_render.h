// The puzzle's picture: 376 x 464 XRGB8888 pixels, drawn each frame into the
// front end's software framebuffer when it gives a fitting one, else into the
// core's own buffer, and handed to the video callback.
#pragma once

#include "libretro.h"

// Allocates the core's own picture buffer (zero-filled), then init_game and
// start_game of the rules. False when the buffer cannot be had; the core then
// draws only into a framebuffer the front end gives.
bool game_init();
// Frees the core's own buffer and forgets the front end's framebuffer.
void game_deinit();
// One picture: asks environment for the framebuffer (every frame once the
// first answer gave one), draws the screen of the current state and calls
// video with it.
void game_render(retro_environment_t environment, retro_video_refresh_t video);
