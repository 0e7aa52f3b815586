/*
 * Plays the libretro front end inside the test process. Start registers static callbacks and then
 * initialises and loads the core; RunFrames drives it with retro_run, and the callbacks find their
 * FakeFrontEnd through one file-level pointer. Answer replies to environment calls from the
 * settings and options, while the log, video and audio callbacks record what the core hands over
 * for the tests to inspect.
 */
#include "fake_front_end.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace blastra::testing {
namespace {

// Set by the constructor and cleared by the destructor; constructing another instance redirects
// the callbacks to it.
FakeFrontEnd* active = nullptr;

}  // namespace

FakeFrontEnd::FakeFrontEnd(FrontEndSettings settings) : settings_(settings) { active = this; }

FakeFrontEnd::~FakeFrontEnd() {
  // Stop comes before the pointer is cleared because the core can still call back while it
  // unloads, and Video, Audio and State use the pointer without a null check.
  Stop();
  active = nullptr;
}

bool FakeFrontEnd::Start() {
  retro_set_environment(Environment);
  retro_set_video_refresh(Video);
  retro_set_audio_sample_batch(Audio);
  retro_set_input_poll(Poll);
  retro_set_input_state(State);
  retro_init();
  // Set before the load so that Stop still shuts the core down after a refused load.
  started_ = true;
  return retro_load_game(nullptr);
}

void FakeFrontEnd::Stop() {
  // Lets a test call Stop itself and the destructor call it again, without a second retro_deinit.
  if (!started_) return;
  retro_unload_game();
  retro_deinit();
  started_ = false;
}

void FakeFrontEnd::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) retro_run();
}

void FakeFrontEnd::SetOption(const std::string& key, const std::string& value) {
  options_[key] = value;
  // Raised even when the value stays the same, so a test can make the core read its options again
  // without a real change.
  options_changed_ = true;
}

bool FakeFrontEnd::Logged(const std::string& text) const { return CountLogged(text) > 0; }

int FakeFrontEnd::CountLogged(const std::string& text) const {
  int count = 0;
  // Whole lines are compared, so the text must include the trailing newline the core logged.
  for (const std::string& line : log_) count += line == text ? 1 : 0;
  return count;
}

uint32_t FakeFrontEnd::Pixel(unsigned x, unsigned y) const {
  const auto* bytes = static_cast<const uint8_t*>(last_picture_);
  uint32_t pixel = 0;
  // The pitch counts bytes and a pixel takes four: with a pitch of 1280, pixel (2, 1) starts at
  // byte 1288. A picture must have been handed over first.
  std::memcpy(&pixel, bytes + y * last_pitch_ + x * 4, sizeof(pixel));
  return pixel & 0xFFFFFF;
}

bool FakeFrontEnd::Environment(unsigned command, void* data) { return active != nullptr && active->Answer(command, data); }

bool FakeFrontEnd::Answer(unsigned command, void* data) {
  switch (command) {
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      if (!settings_.log_interface) return false;
      static_cast<retro_log_callback*>(data)->log = Log;
      return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      auto found = options_.find(variable->key);
      if (found == options_.end()) return false;
      // Points into options_, so the text stays valid until that option is set again.
      variable->value = found->second.c_str();
      return true;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
      *static_cast<bool*>(data) = options_changed_;
      // Reading the flag clears it, so several SetOption calls before a frame are reported as one
      // change.
      options_changed_ = false;
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      return settings_.pixel_format;
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      geometries_.push_back(*static_cast<const retro_game_geometry*>(data));
      return true;
    case RETRO_ENVIRONMENT_GET_INPUT_BITMASKS:
      return settings_.bitmasks;
    case RETRO_ENVIRONMENT_SHUTDOWN:
      shutdown_ = true;
      return true;
    case RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER: {
      if (!settings_.framebuffer) return false;
      auto* framebuffer = static_cast<retro_framebuffer*>(data);
      framebuffer_.assign(settings_.framebuffer_pitch * settings_.framebuffer_height, 0);
      framebuffer->data = framebuffer_.data();
      framebuffer->width = settings_.framebuffer_width;
      framebuffer->height = settings_.framebuffer_height;
      framebuffer->pitch = settings_.framebuffer_pitch;
      framebuffer->format = settings_.framebuffer_format;
      return true;
    }
    default:
      return false;
  }
}

void FakeFrontEnd::Log(retro_log_level, const char* format, ...) {
  char text[2048];
  va_list arguments;
  va_start(arguments, format);
  // Lines longer than 2047 characters are cut.
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  if (active != nullptr) active->log_.emplace_back(text);
}

void FakeFrontEnd::Video(const void* data, unsigned, unsigned, size_t pitch) {
  // Only the pointer is kept, so the picture is readable as long as the core leaves its buffer in
  // place.
  active->last_picture_ = data;
  active->last_pitch_ = pitch;
}

size_t FakeFrontEnd::Audio(const int16_t* data, size_t frames) {
  active->audio_frames_ = frames;
  // Frames are stereo pairs: 800 offered with a limit of 500 stores 1000 samples and returns 500,
  // while audio_frames_ keeps 800.
  const size_t taken = std::min(frames, active->settings_.audio_take_at_most);
  active->audio_.insert(active->audio_.end(), data, data + 2 * taken);
  ++active->audio_calls_;
  return taken;
}

void FakeFrontEnd::Poll() {}

int16_t FakeFrontEnd::State(unsigned port, unsigned device, unsigned, unsigned id) {
  if (port >= 8 || device != RETRO_DEVICE_JOYPAD) return 0;
  const uint16_t mask = active->pads_[port];
  // Without bit masks this query gives 0, and buttons are visible only through the one-by-one
  // queries below.
  if (id == RETRO_DEVICE_ID_JOYPAD_MASK) return active->settings_.bitmasks ? static_cast<int16_t>(mask) : 0;
  return id < 16 ? static_cast<int16_t>((mask >> id) & 1) : 0;
}

}  // namespace blastra::testing
