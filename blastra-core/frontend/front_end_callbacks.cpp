/*
 * Keeps the front end's callbacks in one static object, created on first use, and answers false
 * for environment calls made before that callback is set.
 */
#include "front_end_callbacks.h"

namespace blastra {

FrontEndCallbacks& front_end() {
  static FrontEndCallbacks callbacks;
  return callbacks;
}

bool environment_call(unsigned command, void* data) {
  retro_environment_t environment = front_end().environment;
  return environment != nullptr && environment(command, data);
}

}  // namespace blastra
