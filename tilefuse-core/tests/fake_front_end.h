// An in-process stand-in for the game front end: answers the environment
// calls the puzzle core makes, records its log lines and keeps the last
// picture. One at a time, like the core itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libretro.h"

namespace tilefuse_test {

enum class Framebuffer { kNone, kFitting, kWrongFormat, kNarrowPitch };

struct FrontEndSettings {
  bool offer_log = true;
  bool accept_xrgb8888 = true;
  std::string save_directory;          // empty: not offered
  retro_vfs_interface* vfs = nullptr;  // offered as version 2 when set
  Framebuffer framebuffer = Framebuffer::kNone;
  size_t framebuffer_pitch = 376 * 4;
  std::map<std::string, std::string> options;
};

struct LogLine {
  retro_log_level level;
  std::string text;
};

class FakeFrontEnd {
 public:
  explicit FakeFrontEnd(FrontEndSettings settings);
  ~FakeFrontEnd();
  FakeFrontEnd(const FakeFrontEnd&) = delete;
  FakeFrontEnd& operator=(const FakeFrontEnd&) = delete;

  // retro_set_environment, retro_init, the callback setters and
  // retro_load_game; its result.
  bool Load();
  // One retro_run with the pad of port 0 holding buttons (bit n = joypad
  // id n).
  void Run(uint16_t buttons = 0);
  // Each pad mask for one frame.
  void Press(std::initializer_list<uint16_t> frames);
  // retro_unload_game and retro_deinit.
  void Unload();
  // A second retro_set_environment that refuses log, options and files.
  void SetEnvironmentAgain();

  const std::vector<LogLine>& log() const { return log_; }
  bool Logged(const std::string& text) const;
  // Pixel (x, y) of the last picture.
  uint32_t Pixel(int x, int y) const;
  const void* last_picture() const { return last_data_; }
  size_t last_pitch() const { return last_pitch_; }
  const std::vector<uint8_t>& framebuffer() const { return framebuffer_; }

 private:
  static bool Environment(unsigned command, void* data);
  static void Log(retro_log_level level, const char* format, ...);
  static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
  static void Poll();
  static int16_t State(unsigned port, unsigned device, unsigned index, unsigned id);
  bool Answer(unsigned command, void* data);

  FrontEndSettings settings_;
  std::vector<LogLine> log_;
  std::vector<uint8_t> framebuffer_;
  std::vector<uint8_t> picture_;
  const void* last_data_ = nullptr;
  size_t last_pitch_ = 0;
  uint16_t buttons_ = 0;
  bool late_ = false;
  bool loaded_ = false;
};

}  // namespace tilefuse_test
