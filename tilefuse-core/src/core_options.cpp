/*
 * Declares the theme and frame-rate options and turns the front end's answers into the settings
 * the game reads. The two frame-rate variables change together, so frame_step stays the reciprocal
 * of game_fps.
 */
#include "core_options.h"

#include <cstdlib>
#include <cstring>

#include "render_theme.h"

float frame_step = 1.0f / 60.0f;
int game_fps = 60;

namespace {

// In libretro's format the first value after the semicolon is the default, and the null pair ends
// the list.
const retro_variable kDeclarations[] = {
    {"Tilefuse_theme", "Theme (restart); Light|Dark"},
    {"Tilefuse_fps",
     "Framerate (restart); "
     "60|72|75|90|100|119|120|144|155|160|165|180|200|240|244|300|320|360|380|400|420|440|460|480|500|520|540|560|"
     "580|600"},
    {nullptr, nullptr},
};

// Frame rates beyond the declared range are a front end's mistake; they would
// stop or blur the animations.
constexpr long kMaxFps = 1000;

const char* Value(retro_environment_t environment, const char* key) {
  retro_variable variable{key, nullptr};
  if (environment == nullptr || !environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable)) return nullptr;
  return variable.value;
}

}  // namespace

const retro_variable* core_option_declarations() { return kDeclarations; }

void check_variables(retro_environment_t environment) {
  if (const char* theme = Value(environment, "Tilefuse_theme")) {
    if (std::strncmp(theme, "Light", 4) == 0) dark_theme = false;
    if (std::strncmp(theme, "Dark", 4) == 0) dark_theme = true;
  }
  if (const char* fps = Value(environment, "Tilefuse_fps")) {
    // Text without a leading number gives 0, which the range check rejects; "144" gives a
    // frame_step of 1/144.
    const long rate = std::strtol(fps, nullptr, 10);
    if (rate > 0 && rate <= kMaxFps) {
      game_fps = static_cast<int>(rate);
      frame_step = 1.0f / static_cast<float>(rate);
    }
  }
}
