// An in-process front end for the bomber core's tests: it answers the core's
// environment calls from a few settings, holds the pads of eight ports and
// keeps what the core logged, the geometries it sent and the pictures it
// handed over. libretro's callbacks carry no context, so one FakeFrontEnd
// is active at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libretro.h"

namespace blastra::testing {

struct FrontEndSettings {
  bool log_interface = true;
  bool bitmasks = true;
  bool pixel_format = true;
  bool framebuffer = false;
  retro_pixel_format framebuffer_format = RETRO_PIXEL_FORMAT_XRGB8888;
  unsigned framebuffer_width = 320;
  unsigned framebuffer_height = 200;
  size_t framebuffer_pitch = 1280;
  size_t audio_take_at_most = SIZE_MAX;  // frames a batch call takes at most
};

class FakeFrontEnd {
 public:
  explicit FakeFrontEnd(FrontEndSettings settings = {});
  ~FakeFrontEnd();
  FakeFrontEnd(const FakeFrontEnd&) = delete;
  FakeFrontEnd& operator=(const FakeFrontEnd&) = delete;

  // retro_set_environment and the other callbacks, retro_init, retro_load_game.
  bool Start();
  // retro_unload_game and retro_deinit.
  void Stop();
  void RunFrames(int count);

  // An option's value, reported as changed at the next frame.
  void SetOption(const std::string& key, const std::string& value);
  void SetButtons(unsigned port, uint16_t mask) { pads_[port] = mask; }

  bool Logged(const std::string& text) const;
  int CountLogged(const std::string& text) const;
  void ClearLog() { log_.clear(); }

  const std::vector<retro_game_geometry>& geometries() const { return geometries_; }
  bool shutdown_requested() const { return shutdown_; }
  size_t last_pitch() const { return last_pitch_; }
  const void* last_picture() const { return last_picture_; }
  // Pixel (x, y) of the last picture as 0xRRGGBB.
  uint32_t Pixel(unsigned x, unsigned y) const;
  const std::vector<uint8_t>& framebuffer() const { return framebuffer_; }
  size_t audio_frames() const { return audio_frames_; }
  // Every sample the batch calls took, and the number of calls, since the
  // last ClearAudio.
  const std::vector<int16_t>& audio() const { return audio_; }
  int audio_calls() const { return audio_calls_; }
  void ClearAudio() {
    audio_.clear();
    audio_calls_ = 0;
  }

 private:
  static bool Environment(unsigned command, void* data);
  static void Log(retro_log_level level, const char* format, ...);
  static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
  static size_t Audio(const int16_t* data, size_t frames);
  static void Poll();
  static int16_t State(unsigned port, unsigned device, unsigned index, unsigned id);
  bool Answer(unsigned command, void* data);

  FrontEndSettings settings_;
  std::map<std::string, std::string> options_;
  bool options_changed_ = false;
  std::array<uint16_t, 8> pads_{};
  std::vector<std::string> log_;
  std::vector<retro_game_geometry> geometries_;
  std::vector<uint8_t> framebuffer_;
  bool shutdown_ = false;
  bool started_ = false;
  size_t last_pitch_ = 0;
  const void* last_picture_ = nullptr;
  size_t audio_frames_ = 0;
  std::vector<int16_t> audio_;
  int audio_calls_ = 0;
};

// The control code that makes a player slot a computer player.
constexpr uint32_t kComputerCode = 64;

}  // namespace blastra::testing
