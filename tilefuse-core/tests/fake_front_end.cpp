/*
 * Drives the core in-process through its libretro entry points and answers its callbacks. Those
 * callbacks carry no user pointer, so the static functions reach the object through one file-wide
 * pointer, set by the constructor and cleared by the destructor. Load hands the callbacks over and
 * loads without content, Run stores a pad mask and runs one frame, and Answer serves environment
 * requests from the settings. Log text and pictures are copied inside the callbacks, so tests can
 * inspect them afterwards.
 */
#include "fake_front_end.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "files/file_stream.h"
#include "save_interim.h"

namespace tilefuse_test {
namespace {

// Holds one object at a time: a second one would take over the callbacks, and whichever is
// destroyed first would clear the pointer for both.
FakeFrontEnd* active = nullptr;

}  // namespace

FakeFrontEnd::FakeFrontEnd(FrontEndSettings settings) : settings_(std::move(settings)) {
  active = this;
  // The file layer keeps the last table it was given; start from its own files.
  filestream_vfs_init(nullptr);
  save_interim_use_files_of(nullptr);
}

FakeFrontEnd::~FakeFrontEnd() {
  // Unloading comes before active is cleared, so lines logged while the core shuts down are still
  // recorded. After an explicit Unload the flag is false and nothing is shut down twice.
  if (loaded_) Unload();
  active = nullptr;
}

bool FakeFrontEnd::Load() {
  retro_set_environment(&FakeFrontEnd::Environment);
  retro_init();
  retro_set_video_refresh(&FakeFrontEnd::Video);
  retro_set_input_poll(&FakeFrontEnd::Poll);
  retro_set_input_state(&FakeFrontEnd::State);
  // Set before the result of the load is known, so the destructor also shuts down a core that
  // refused to load.
  loaded_ = true;
  return retro_load_game(nullptr);
}

void FakeFrontEnd::Run(uint16_t buttons) {
  buttons_ = buttons;
  retro_run();
}

void FakeFrontEnd::Press(std::initializer_list<uint16_t> frames) {
  for (uint16_t buttons : frames) Run(buttons);
}

void FakeFrontEnd::Unload() {
  retro_unload_game();
  retro_deinit();
  loaded_ = false;
}

void FakeFrontEnd::SetEnvironmentAgain() {
  // Raised before the call, because the core makes its requests from inside retro_set_environment.
  late_ = true;
  retro_set_environment(&FakeFrontEnd::Environment);
}

bool FakeFrontEnd::Logged(const std::string& text) const {
  for (const LogLine& line : log_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

uint32_t FakeFrontEnd::Pixel(int x, int y) const {
  uint32_t value;
  // Matches the packing Video produces for a picture 376 pixels wide: pixel (10, 2) starts at byte
  // 2 * 1504 + 40 = 3048. The coordinates are not checked.
  std::memcpy(&value, picture_.data() + static_cast<size_t>(y) * 376 * 4 + static_cast<size_t>(x) * 4, 4);
  return value;
}

bool FakeFrontEnd::Environment(unsigned command, void* data) {
  return active != nullptr && active->Answer(command, data);
}

bool FakeFrontEnd::Answer(unsigned command, void* data) {
  switch (command) {
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      if (late_ || !settings_.offer_log) return false;
      static_cast<retro_log_callback*>(data)->log = &FakeFrontEnd::Log;
      return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS: return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES: return !late_;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      const auto found = settings_.options.find(variable->key);
      if (late_ || found == settings_.options.end()) return false;
      // Points into the settings' own map, so the text stays valid as long as this object does.
      variable->value = found->second.c_str();
      return true;
    }
    case RETRO_ENVIRONMENT_GET_INPUT_BITMASKS: return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      return settings_.accept_xrgb8888 && *static_cast<retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
      if (settings_.save_directory.empty()) return false;
      *static_cast<const char**>(data) = settings_.save_directory.c_str();
      return true;
    case RETRO_ENVIRONMENT_GET_VFS_INTERFACE: {
      auto* info = static_cast<retro_vfs_interface_info*>(data);
      if (late_ || settings_.vfs == nullptr) return false;
      info->required_interface_version = 2;
      info->iface = settings_.vfs;
      return true;
    }
    case RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER: {
      if (settings_.framebuffer == Framebuffer::kNone) return false;
      auto* framebuffer = static_cast<retro_framebuffer*>(data);
      // A full row takes 376 * 4 = 1504 bytes, so a pitch of 1000 cannot hold one and the core has
      // to turn the buffer down.
      const size_t pitch = settings_.framebuffer == Framebuffer::kNarrowPitch ? 1000 : settings_.framebuffer_pitch;
      framebuffer_.assign(pitch * 464, 0);
      framebuffer->data = framebuffer_.data();
      framebuffer->pitch = pitch;
      framebuffer->format =
          settings_.framebuffer == Framebuffer::kWrongFormat ? RETRO_PIXEL_FORMAT_RGB565 : RETRO_PIXEL_FORMAT_XRGB8888;
      return true;
    }
    default: return false;
  }
}

void FakeFrontEnd::Log(retro_log_level level, const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  if (active != nullptr) active->log_.push_back({level, text});
}

void FakeFrontEnd::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
  // In libretro a null picture means the last frame is repeated, so the stored one is kept.
  if (active == nullptr || data == nullptr) return;
  active->last_data_ = data;
  active->last_pitch_ = pitch;
  active->picture_.resize(size_t{width} * height * 4);
  // Copies row by row to drop the padding that a pitch wider than the picture leaves.
  for (unsigned row = 0; row < height; ++row)
    std::memcpy(active->picture_.data() + size_t{row} * width * 4, static_cast<const uint8_t*>(data) + row * pitch,
                size_t{width} * 4);
}

void FakeFrontEnd::Poll() {}

int16_t FakeFrontEnd::State(unsigned port, unsigned device, unsigned index, unsigned id) {
  if (active == nullptr || port != 0 || device != RETRO_DEVICE_JOYPAD || index != 0) return 0;
  // The mask request returns the whole pad at once; any other id picks its single bit, so mask 1
  // << 3 gives 1 for id 3.
  if (id == RETRO_DEVICE_ID_JOYPAD_MASK) return static_cast<int16_t>(active->buttons_);
  return (active->buttons_ >> id) & 1;
}

}  // namespace tilefuse_test
