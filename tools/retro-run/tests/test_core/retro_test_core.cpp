// A libretro core made only to test retro-run: it asks for every service the
// game cores use and reports each answer as a log line "rrtest: ...", reads
// the pads, draws a picture that encodes the frame number, plays a square
// wave and saves its frame counter in states.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <libretro.h>

#include "vfs_check.h"

namespace {

constexpr unsigned kPorts = 8;
// 800 stereo pairs at 60 frames a second make the 48000 Hz given in retro_get_system_av_info, so
// the two must be changed together.
constexpr unsigned kSamplesPerFrame = 800;
constexpr uint32_t kColors[] = {0xFF0000, 0x00FF00, 0x0000FF};
// Four characters without a closing zero, so it must be copied and compared by length and not as a
// string.
constexpr char kStateMagic[4] = {'R', 'R', 'T', 'S'};
constexpr size_t kStateSize = 12;

retro_environment_t environment;
retro_video_refresh_t video;
retro_audio_sample_batch_t audio_batch;
retro_input_poll_t input_poll;
retro_input_state_t input_state;
retro_log_printf_t log_printf;  // the first one given; kept for good
// Kept with its version from the first call that gives one. A later refusal does not clear it.
retro_vfs_interface* vfs;
unsigned vfs_version;
int set_environment_calls;
bool bitmasks;

// Raised at the start of retro_run, so it is 1 during the first frame. Sound, picture and saved
// state all follow from it.
uint32_t frame;
// The buttons seen in the latest frame, kept so that only changes are reported.
uint16_t pads[kPorts];
uint32_t color = kColors[0];
bool large = false;
std::vector<uint32_t> own_picture;
// Starts at 0, so the first frame reports its pitch.
size_t reported_pitch;

// Uses the host's log function once there is one and stderr before that or without it. Text beyond
// 1023 characters is cut off.
void Report(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  if (log_printf)
    log_printf(RETRO_LOG_INFO, "rrtest: %s\n", text);
  else
    std::fprintf(stderr, "rrtest: %s\n", text);
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

unsigned Width() { return large ? 320 : 160; }
unsigned Height() { return large ? 240 : 120; }

// Reads the two options; true when the picture size changed.
bool ReadVariables() {
  const bool was_large = large;
  // The last key is missing from the declared options on purpose: a host should have no value for
  // it, which gives "(none)".
  for (const char* key : {"rrtest_color", "rrtest_size", "rrtest_undeclared"}) {
    retro_variable variable{key, nullptr};
    // A host may accept the question and still have no value, so both the answer and the pointer
    // are checked.
    const bool answered = environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value;
    const std::string value = answered ? variable.value : "(none)";
    Report("variable %s=%s", key, value.c_str());
    // "(none)" matches none of these, so without an answer the colour stays as it was. The size
    // below likewise changes only when there is an answer.
    if (value == "green") color = kColors[1];
    if (value == "blue") color = kColors[2];
    if (value == "red") color = kColors[0];
    if (std::strcmp(key, "rrtest_size") == 0 && answered) large = value == "large";
  }
  return large != was_large;
}

// Both ways give the same layout, with bit n standing for button id n, so the rest of the core
// need not know which one was used.
uint16_t ReadPad(unsigned port) {
  if (bitmasks)
    return static_cast<uint16_t>(input_state(port, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_MASK));
  uint16_t mask = 0;
  for (unsigned id = 0; id < 16; ++id) {
    if (input_state(port, RETRO_DEVICE_JOYPAD, 0, id)) mask = static_cast<uint16_t>(mask | (1u << id));
  }
  return mask;
}

// Must run after input_poll. Buttons are stored before the check for START and SELECT, so the
// check sees this frame's state.
void ReadPads() {
  for (unsigned port = 0; port < kPorts; ++port) {
    const uint16_t mask = ReadPad(port);
    if (mask != pads[port])
      Report("frame %u: port %u buttons 0x%04x (%s)", frame, port, mask, bitmasks ? "mask" : "ids");
    pads[port] = mask;
  }
  // START is id 3 and SELECT id 2, so the mask is 0x000C. Other buttons may be held too, and the
  // request is repeated in each frame that both stay down.
  const uint16_t start_select = (1u << RETRO_DEVICE_ID_JOYPAD_START) | (1u << RETRO_DEVICE_ID_JOYPAD_SELECT);
  if ((pads[0] & start_select) == start_select)
    Report("frame %u: shutdown=%s", frame, YesNo(environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr)));
}

// Does nothing unless the host both answers and says that something changed. A new colour needs no
// more than the reading, while a new size is also announced to the host.
void CheckOptionUpdate() {
  bool updated = false;
  if (!environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) || !updated) return;
  Report("frame %u: options changed", frame);
  if (!ReadVariables()) return;
  // The maximum stays 320x240 for both sizes, the same as given at the start, so the change stays
  // within what the host was told.
  retro_game_geometry geometry{Width(), Height(), 320, 240, 0.0f};
  Report("frame %u: geometry %ux%u=%s", frame, Width(), Height(),
         YesNo(environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry)));
}

// A picture of the option's colour; pixel (1, 0) holds the frame number and
// pixel (2, 0) port 0's buttons.
void Draw() {
  retro_framebuffer framebuffer{};
  framebuffer.width = Width();
  framebuffer.height = Height();
  framebuffer.access_flags = RETRO_MEMORY_ACCESS_WRITE;
  uint8_t* pixels;
  size_t pitch;
  // The offered memory is used only if it has the 32-bit format this function writes.
  if (environment(RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER, &framebuffer) &&
      framebuffer.format == RETRO_PIXEL_FORMAT_XRGB8888) {
    pixels = static_cast<uint8_t*>(framebuffer.data);
    pitch = framebuffer.pitch;
  } else {
    // Sized for the large picture from the start, so switching to it needs no more room.
    own_picture.resize(320 * 240);
    pixels = reinterpret_cast<uint8_t*>(own_picture.data());
    pitch = Width() * 4;
  }
  if (pitch != reported_pitch) {
    // framebuffer.data is still null when the host refused, so the comparison tells which memory
    // is in use.
    Report("frame %u: %s pitch %zu", frame, pixels == framebuffer.data ? "framebuffer" : "own picture", pitch);
    reported_pitch = pitch;
  }
  for (unsigned y = 0; y < Height(); ++y) {
    // The pitch counts bytes and may be larger than a row, so the step is taken on a byte pointer
    // before it is read as pixels.
    uint32_t* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
    for (unsigned x = 0; x < Width(); ++x) row[x] = color;
  }
  // Written after the fill, which would otherwise cover them.
  reinterpret_cast<uint32_t*>(pixels)[1] = frame;
  reinterpret_cast<uint32_t*>(pixels)[2] = pads[0];
  video(pixels, Width(), Height(), pitch);
}

// A square wave of 480 Hz, continuous across frames.
void Play() {
  int16_t samples[2 * kSamplesPerFrame];
  for (unsigned i = 0; i < kSamplesPerFrame; ++i) {
    // Counting starts at frame 1, so its first index is 0 and that of frame 2 is 800. 800 / 50 =
    // 16 half periods is even, so each frame begins low just where the last one ended high.
    const uint32_t index = (frame - 1) * kSamplesPerFrame + i;
    samples[2 * i] = samples[2 * i + 1] = (index / 50) % 2 ? 6000 : -6000;
  }
  if (audio_batch) audio_batch(samples, kSamplesPerFrame);
}

void PutLe32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLe32(const uint8_t* in) {
  // The top byte is widened before the shift, as 0x80 or more moved up by 24 would not fit in an
  // int.
  return in[0] | in[1] << 8 | in[2] << 16 | static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

// Can be called more than once. Each call asks for everything again and reports the new answers,
// but the log function and the file interface stay those of the first call that gave them.
RETRO_API void retro_set_environment(retro_environment_t callback) {
  environment = callback;
  ++set_environment_calls;
  retro_log_callback logging{};
  const bool log_given = callback(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging) && logging.log;
  if (log_given && !log_printf) log_printf = logging.log;
  bool no_game = true;
  const bool no_game_taken = callback(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  // Static, so the table is still there if the host looks at it after this call. The null entry
  // ends it, and the first value after each semicolon is the default.
  static const retro_variable kVariables[] = {
      {"rrtest_color", "Colour; red|green|blue"},
      {"rrtest_size", "Picture size; small|large"},
      {nullptr, nullptr},
  };
  const bool variables_taken = callback(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kVariables));
  // Asks for version 1 at least, and the host puts the version it really offers in the same field.
  retro_vfs_interface_info vfs_info{1, nullptr};
  const bool vfs_given = callback(RETRO_ENVIRONMENT_GET_VFS_INTERFACE, &vfs_info) && vfs_info.iface;
  if (vfs_given && !vfs) {
    vfs = vfs_info.iface;
    vfs_version = vfs_info.required_interface_version;
  }
  // Describes this call's answer, which can be "no" while the interface from an earlier call is
  // still in use.
  const std::string vfs_answer = vfs_given ? std::to_string(vfs_info.required_interface_version) : "no";
  Report("set_environment %d: log=%s no-game=%s variables=%s vfs=%s", set_environment_calls, YesNo(log_given),
         YesNo(no_game_taken), YesNo(variables_taken), vfs_answer.c_str());
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t callback) { video = callback; }
// Ignored, because Play sends its sound only in batches.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t callback) { audio_batch = callback; }
RETRO_API void retro_set_input_poll(retro_input_poll_t callback) { input_poll = callback; }
RETRO_API void retro_set_input_state(retro_input_state_t callback) { input_state = callback; }

// Runs after retro_set_environment, as it needs the callback stored there. The answer decides how
// ReadPad works for the whole run.
RETRO_API void retro_init(void) {
  bitmasks = environment(RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, nullptr);
  Report("init: bitmasks=%s", YesNo(bitmasks));
}

RETRO_API void retro_deinit(void) { Report("deinit after frame %u", frame); }

RETRO_API unsigned retro_api_version(void) { return RETRO_API_VERSION; }

RETRO_API void retro_get_system_info(struct retro_system_info* info) {
  info->library_name = "RetroRunTest";
  info->library_version = "1.0";
  info->valid_extensions = "";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(struct retro_system_av_info* info) {
  // The size depends on the option read in retro_load_game, so it is right only once the game has
  // been loaded.
  info->geometry = {Width(), Height(), 320, 240, 0.0f};
  info->timing = {60.0, 48000.0};
}

RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device) {
  if (port == 0) Report("port %u device %u", port, device);
}

RETRO_API void retro_reset(void) { frame = 0; }

// The order matters. The counter goes first because the reports and the sound use it, and the pads
// are polled before they are read. Options and buttons come before the drawing, so a change made
// in frame 50 is already visible in the picture of frame 50.
RETRO_API void retro_run(void) {
  ++frame;
  input_poll();
  CheckOptionUpdate();
  ReadPads();
  Draw();
  Play();
}

RETRO_API size_t retro_serialize_size(void) { return kStateSize; }

// A larger buffer is accepted, but only the first 12 bytes are written.
RETRO_API bool retro_serialize(void* data, size_t size) {
  if (size < kStateSize) return false;
  auto* bytes = static_cast<uint8_t*>(data);
  std::memcpy(bytes, kStateMagic, 4);
  PutLe32(bytes + 4, frame);
  PutLe32(bytes + 8, pads[0]);
  return true;
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The size is tested first, so a short buffer is never compared past its end. A refused state
  // leaves the frame counter and the pads as they were.
  if (size != kStateSize || std::memcmp(bytes, kStateMagic, 4) != 0) {
    Report("state refused: %zu bytes", size);
    return false;
  }
  frame = GetLe32(bytes + 4);
  // Restored so that buttons still held after loading are not reported as a change.
  pads[0] = static_cast<uint16_t>(GetLe32(bytes + 8));
  Report("state loaded: frame %u", frame);
  return true;
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

// Asks all its questions and reports them even when the pixel format is refused, and fails only at
// the end. It has to fail then, because Draw can write nothing but 32-bit pixels. A missing game
// is no error.
RETRO_API bool retro_load_game(const struct retro_game_info* game) {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  const bool xrgb = environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
  // Static for the same reason as the option table, and ended by the entry with a null
  // description.
  static const retro_input_descriptor kDescriptors[] = {
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, "Start"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A, "Jump"},
      {0, 0, 0, 0, nullptr},
  };
  const bool described =
      environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, const_cast<retro_input_descriptor*>(kDescriptors));
  const char* save_directory = nullptr;
  const char* system_directory = nullptr;
  const bool has_save = environment(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, &save_directory) && save_directory;
  const bool has_system = environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &system_directory) && system_directory;
  Report("load: content=%s xrgb8888=%s descriptors=%s save-dir=%s system-dir=%s", game ? "given" : "none",
         YesNo(xrgb), YesNo(described), has_save ? save_directory : "no", has_system ? system_directory : "no");
  // Settles colour and size before the host asks for the picture geometry.
  ReadVariables();
  // The check needs a folder to work in, so without a save directory it is reported as skipped and
  // the load goes on.
  if (vfs && has_save)
    Report("vfs v%u check: %s", vfs_version, retro_test_core::CheckVfs(*vfs, vfs_version, save_directory).c_str());
  else if (vfs)
    Report("vfs check skipped: no save directory");
  return xrgb;
}

RETRO_API bool retro_load_game_special(unsigned, const struct retro_game_info*, size_t) { return false; }
RETRO_API void retro_unload_game(void) { Report("unload"); }
RETRO_API unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
