/*
 * Loads a libretro core as a shared library and collects its entry points into one table. Open
 * loads the file, has Resolve fill the table symbol by symbol, and builds a CoreLibrary only when
 * no symbol was missing. The object owns the dlopen handle and releases it in its destructor, so
 * the function pointers from entry() must not be called after that.
 */
#include "core_library.h"

#include <dlfcn.h>

namespace retrorun {
namespace {

// Looks up one entry point; records the first missing name.
template <typename Function>
void Resolve(void* handle, const char* name, Function* function, std::string* missing) {
  *function = reinterpret_cast<Function>(dlsym(handle, name));
  // Lookup carries on after a miss, and the test for an empty string keeps the first name. If
  // retro_reset and retro_run are both absent, the error mentions retro_reset.
  if (!*function && missing->empty()) *missing = name;
}

}  // namespace

std::unique_ptr<CoreLibrary> CoreLibrary::Open(const std::string& path, std::string* error) {
  // A path without a slash would make dlopen search the library path.
  const std::string load_path = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes a core with unresolved functions fail here, where the error can be reported,
  // instead of in the middle of a run. RTLD_LOCAL keeps its symbols from being used to resolve
  // libraries loaded later.
  void* handle = dlopen(load_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *error = std::string("cannot load the core: ") + dlerror();
    return nullptr;
  }
  CoreEntryPoints entry{};
  std::string missing;
  Resolve(handle, "retro_set_environment", &entry.set_environment, &missing);
  Resolve(handle, "retro_set_video_refresh", &entry.set_video_refresh, &missing);
  Resolve(handle, "retro_set_audio_sample", &entry.set_audio_sample, &missing);
  Resolve(handle, "retro_set_audio_sample_batch", &entry.set_audio_sample_batch, &missing);
  Resolve(handle, "retro_set_input_poll", &entry.set_input_poll, &missing);
  Resolve(handle, "retro_set_input_state", &entry.set_input_state, &missing);
  Resolve(handle, "retro_init", &entry.init, &missing);
  Resolve(handle, "retro_deinit", &entry.deinit, &missing);
  Resolve(handle, "retro_api_version", &entry.api_version, &missing);
  Resolve(handle, "retro_get_system_info", &entry.get_system_info, &missing);
  Resolve(handle, "retro_get_system_av_info", &entry.get_system_av_info, &missing);
  Resolve(handle, "retro_set_controller_port_device", &entry.set_controller_port_device, &missing);
  Resolve(handle, "retro_reset", &entry.reset, &missing);
  Resolve(handle, "retro_run", &entry.run, &missing);
  Resolve(handle, "retro_serialize_size", &entry.serialize_size, &missing);
  Resolve(handle, "retro_serialize", &entry.serialize, &missing);
  Resolve(handle, "retro_unserialize", &entry.unserialize, &missing);
  Resolve(handle, "retro_cheat_reset", &entry.cheat_reset, &missing);
  Resolve(handle, "retro_cheat_set", &entry.cheat_set, &missing);
  Resolve(handle, "retro_load_game", &entry.load_game, &missing);
  Resolve(handle, "retro_load_game_special", &entry.load_game_special, &missing);
  Resolve(handle, "retro_unload_game", &entry.unload_game, &missing);
  Resolve(handle, "retro_get_region", &entry.get_region, &missing);
  Resolve(handle, "retro_get_memory_data", &entry.get_memory_data, &missing);
  Resolve(handle, "retro_get_memory_size", &entry.get_memory_size, &missing);
  if (!missing.empty()) {
    // No CoreLibrary owns the handle yet, so this path has to close it itself.
    dlclose(handle);
    *error = "the core does not export " + missing;
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach, hence the plain new. From
  // here on the destructor closes the handle.
  return std::unique_ptr<CoreLibrary>(new CoreLibrary(handle, entry));
}

CoreLibrary::~CoreLibrary() { dlclose(handle_); }

}  // namespace retrorun
