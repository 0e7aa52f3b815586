// The answers retro-run gives to a core's environment calls.
//
// libretro's environment callback carries no context, so one Environment is
// active per process at a time (Activate); its Callback answers for it.
#ifndef RETRO_RUN_ENVIRONMENT_H
#define RETRO_RUN_ENVIRONMENT_H

#include <cstdint>
#include <set>
#include <vector>

#include <libretro.h>

#include "core_variables.h"
#include "environment_settings.h"

namespace retrorun {

class Environment {
 public:
  Environment(EnvironmentSettings settings, CoreVariables* variables);
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // Makes this the environment Callback answers for, until destruction.
  void Activate();
  static bool Callback(unsigned command, void* data);

  // Between these two, the calls of a repeated retro_set_environment after
  // the game is loaded: log interface, variables and the virtual file
  // system are refused then, the way real front ends do.
  void BeginLateSetEnvironment() { late_ = true; }
  void EndLateSetEnvironment() { late_ = false; }

  bool Answer(unsigned command, void* data);

  bool supports_no_game() const { return supports_no_game_; }
  bool shutdown_requested() const { return shutdown_requested_; }
  bool bitmasks_offered() const { return settings_.Offers(Service::kBitmasks); }
  retro_pixel_format pixel_format() const { return pixel_format_; }

 private:
  bool GetFramebuffer(retro_framebuffer* framebuffer);
  bool GetVfs(retro_vfs_interface_info* info);
  bool AnswerDirectory(Service service, const std::string& directory, const char** out) const;
  void ReportInputDescriptors(const retro_input_descriptor* descriptors) const;
  void ReportGeometry(const retro_game_geometry* geometry) const;

  EnvironmentSettings settings_;
  CoreVariables* variables_;
  bool late_ = false;
  bool supports_no_game_ = false;
  bool shutdown_requested_ = false;
  retro_pixel_format pixel_format_ = RETRO_PIXEL_FORMAT_0RGB1555;
  std::vector<uint8_t> framebuffer_;
  bool framebuffer_pitch_reported_ = false;
  std::set<unsigned> unknown_reported_;
};

}  // namespace retrorun

#endif
