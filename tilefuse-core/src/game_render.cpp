/*
 * Chooses the memory for each frame's picture, has the screens drawn into it and passes it to the
 * video callback. The static surface goes down first and the current state's screen on top of it.
 * The own buffer lives from game_init to game_deinit and serves whenever the front end gives no
 * fitting one. The answer to the first request decides whether later frames ask at all.
 */
#include "game_render.h"

#include <cstdlib>

#include "core_log.h"
#include "draw_toolkit.h"
#include "game_rules.h"
#include "render_screens.h"

namespace {

uint8_t* own_buffer = nullptr;
bool framebuffer_asked = false;
bool framebuffer_supported = false;
bool no_buffer_reported = false;

// Only a front-end buffer of our format that holds the whole picture at a
// whole-pixel pitch is drawn into.
bool Fits(const retro_framebuffer& framebuffer) {
  return framebuffer.data != nullptr && framebuffer.format == RETRO_PIXEL_FORMAT_XRGB8888 &&
         framebuffer.width >= VIRTUAL_WIDTH && framebuffer.height >= VIRTUAL_HEIGHT &&
         framebuffer.pitch >= SCREEN_PITCH && framebuffer.pitch % sizeof(uint32_t) == 0;
}

bool AskFramebuffer(retro_environment_t environment, retro_framebuffer* framebuffer) {
  *framebuffer = {};
  framebuffer->width = VIRTUAL_WIDTH;
  framebuffer->height = VIRTUAL_HEIGHT;
  framebuffer->access_flags = RETRO_MEMORY_ACCESS_WRITE;
  return environment != nullptr && environment(RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER, framebuffer) &&
         framebuffer->data != nullptr;
}

// This frame's picture: the front end's buffer when it fits, else our own.
draw_surface PickSurface(retro_environment_t environment) {
  // Left unset here; it is read only when answered is true, which means AskFramebuffer has filled
  // it.
  retro_framebuffer framebuffer;
  bool answered = false;
  if (!framebuffer_asked) {
    // Set before asking, so a refusal in the first frame holds until game_init or game_deinit
    // clears the flag.
    framebuffer_asked = true;
    answered = AskFramebuffer(environment, &framebuffer);
    if (answered) {
      framebuffer_supported = true;
      log_Tilefuse(RETRO_LOG_INFO, "Using frontend software framebuffer.\n");
    }
  } else if (framebuffer_supported) {
    answered = AskFramebuffer(environment, &framebuffer);
  }
  // A buffer that does not fit is passed over for this frame only; the next frame asks again.
  if (answered && Fits(framebuffer)) return {static_cast<uint8_t*>(framebuffer.data), framebuffer.pitch};
  return {own_buffer, SCREEN_PITCH};
}

}  // namespace

bool game_init() {
  own_buffer = static_cast<uint8_t*>(std::calloc(VIRTUAL_HEIGHT, SCREEN_PITCH));
  framebuffer_asked = false;
  framebuffer_supported = false;
  no_buffer_reported = false;
  init_game();
  // init_game has left the title state, so this clears the board without adding tiles.
  start_game();
  return own_buffer != nullptr;
}

void game_deinit() {
  std::free(own_buffer);
  own_buffer = nullptr;
  framebuffer_asked = false;
  framebuffer_supported = false;
}

void game_render(retro_environment_t environment, retro_video_refresh_t video) {
  const draw_surface surface = PickSurface(environment);
  if (surface.pixels == nullptr) {
    if (!no_buffer_reported) log_Tilefuse(RETRO_LOG_ERROR, "No picture buffer: nothing is drawn.\n");
    // Limits the error to one message per game_init instead of one per frame.
    no_buffer_reported = true;
    return;
  }
  init_static_surface(surface);
  render_game(surface);
  if (video != nullptr) video(surface.pixels, VIRTUAL_WIDTH, VIRTUAL_HEIGHT, surface.pitch);
}
