// The callbacks the front end hands over with the retro_set_ calls. Each may
// be null until its call came; users check before calling.
#pragma once

#include "libretro.h"

namespace blastra {

struct FrontEndCallbacks {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video_refresh = nullptr;
  retro_audio_sample_batch_t audio_batch = nullptr;
  retro_input_poll_t input_poll = nullptr;
  retro_input_state_t input_state = nullptr;
};

// The one set of callbacks of the loaded core.
FrontEndCallbacks& front_end();

// The environment call, answering false while no environment is set.
bool environment_call(unsigned command, void* data);

}  // namespace blastra
