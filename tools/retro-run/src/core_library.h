// A libretro core loaded with dlopen, and its entry points. All of them must
// be exported, as real front ends require, even those retro-run never calls.
#ifndef RETRO_RUN_CORE_LIBRARY_H
#define RETRO_RUN_CORE_LIBRARY_H

#include <memory>
#include <string>

#include <libretro.h>

namespace retrorun {

struct CoreEntryPoints {
  decltype(&retro_set_environment) set_environment;
  decltype(&retro_set_video_refresh) set_video_refresh;
  decltype(&retro_set_audio_sample) set_audio_sample;
  decltype(&retro_set_audio_sample_batch) set_audio_sample_batch;
  decltype(&retro_set_input_poll) set_input_poll;
  decltype(&retro_set_input_state) set_input_state;
  decltype(&retro_init) init;
  decltype(&retro_deinit) deinit;
  decltype(&retro_api_version) api_version;
  decltype(&retro_get_system_info) get_system_info;
  decltype(&retro_get_system_av_info) get_system_av_info;
  decltype(&retro_set_controller_port_device) set_controller_port_device;
  decltype(&retro_reset) reset;
  decltype(&retro_run) run;
  decltype(&retro_serialize_size) serialize_size;
  decltype(&retro_serialize) serialize;
  decltype(&retro_unserialize) unserialize;
  decltype(&retro_cheat_reset) cheat_reset;
  decltype(&retro_cheat_set) cheat_set;
  decltype(&retro_load_game) load_game;
  decltype(&retro_load_game_special) load_game_special;
  decltype(&retro_unload_game) unload_game;
  decltype(&retro_get_region) get_region;
  decltype(&retro_get_memory_data) get_memory_data;
  decltype(&retro_get_memory_size) get_memory_size;
};

class CoreLibrary {
 public:
  // nullptr, with *error set, when the file does not load or lacks an entry
  // point.
  static std::unique_ptr<CoreLibrary> Open(const std::string& path, std::string* error);
  ~CoreLibrary();
  CoreLibrary(const CoreLibrary&) = delete;
  CoreLibrary& operator=(const CoreLibrary&) = delete;

  const CoreEntryPoints& entry() const { return entry_; }

 private:
  CoreLibrary(void* handle, const CoreEntryPoints& entry) : handle_(handle), entry_(entry) {}

  void* handle_;
  CoreEntryPoints entry_;
};

}  // namespace retrorun

#endif
