// The two core options, both read at load and on the first frame only (their
// labels say a change needs a restart): the theme and the frame rate.
#pragma once

#include "libretro.h"

// Seconds per frame (1/60 until the frame-rate option is read) and the frame
// rate reported to the front end.
extern float frame_step;
extern int game_fps;

// The option declarations, for RETRO_ENVIRONMENT_SET_VARIABLES.
const retro_variable* core_option_declarations();
// Reads both options; a missing or unknown value leaves its setting.
void check_variables(retro_environment_t environment);
