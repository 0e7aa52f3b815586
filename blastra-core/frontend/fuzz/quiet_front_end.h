// The smallest front end the core's fuzz targets start it with: no log
// lines, XRGB8888 pictures, and nothing else offered.
#pragma once

#include "libretro.h"

namespace blastra::fuzzing {

inline void quiet_log(retro_log_level, const char*, ...) {}

inline bool quiet_environment(unsigned command, void* data) {
  if (command == RETRO_ENVIRONMENT_GET_LOG_INTERFACE) {
    static_cast<retro_log_callback*>(data)->log = quiet_log;
    return true;
  }
  return command == RETRO_ENVIRONMENT_SET_PIXEL_FORMAT;
}

}  // namespace blastra::fuzzing
