// The libretro face of the bomber core: the entry points, the order in which
// they start and end the engine, and the frame of retro_run.
#include <cstdint>
#include <cstring>

#include "accessors.h"
#include "audio_output.h"
#include "blastra_frame.h"
#include "blastra_sound.h"
#include "computer_players.h"
#include "core_log.h"
#include "core_options.h"
#include "engine_memory.h"
#include "front_end_callbacks.h"
#include "libretro.h"
#include "local_time.h"
#include "pad_input.h"
#include "save_state.h"
#include "video_output.h"

using namespace blastra;

namespace {

constexpr const char* kLibraryName = "Blastra";
constexpr int kLevelCount = 8;

// Holds the engine frame number that the latest resync_check saw, the base for the next
// comparison.
int32_t last_frame_number = 0;

// Compares the engine's frame counter with the value one past the last one seen and logs any jump.
// With 41 seen last and 90 now, it logs 42 -> 90; 90 then becomes the new base, so one jump gives
// one line. A counter at 0 or an expected value of 0 is exempt, which keeps a fresh start and a
// wrap to zero quiet.
void resync_check() {
  const int32_t frame = static_cast<int32_t>(get(layout::frameNumber));
  // The addition is done unsigned because 2147483647 + 1 would overflow a signed integer, which is
  // undefined.
  const int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(last_frame_number) + 1);
  if (expected != frame && frame != 0 && expected != 0)
    log_cb()(RETRO_LOG_ERROR, "Network resynched: %d -> %d\n", expected, frame);
  last_frame_number = frame;
}

// The options are read again only in a frame where the front end answers the query and reports a
// change.
void apply_option_changes() {
  bool changed = false;
  if (environment_call(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &changed) && changed) check_variables();
}

// Team mode and level choice reach the engine only while the menu shows.
void push_menu_choices() {
  if (!inTheMenu()) return;
  const CoreOptionValues& options = core_option_values();
  setTeamMode(options.teamMode);
  // A choice outside 0..7 that is not kLevelRandom either leaves the engine's own level selection
  // alone.
  if (options.levelChoice >= 0 && options.levelChoice < kLevelCount) {
    chooseLevel(options.levelChoice);
  } else if (options.levelChoice == kLevelRandom) {
    // The draw is the frame counter modulo 8, so frame 1003 gives level 3. It is repeated in every
    // menu frame, and the value from the last menu frame is the one that stands.
    chooseLevel(static_cast<int>(get(layout::frameNumber) % kLevelCount));
  }
}

}  // namespace

RETRO_API unsigned retro_api_version(void) { return RETRO_API_VERSION; }

// The callback is stored before the two environment calls because they go through it. Starting
// without content is announced here, which is why the load functions can ignore their game
// argument.
RETRO_API void retro_set_environment(retro_environment_t cb) {
  front_end().environment = cb;
  bool no_game = true;
  environment_call(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  environment_call(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(core_option_declarations()));
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb) { front_end().video_refresh = cb; }
// Sound goes out through the batch callback alone, so the single-sample one is dropped.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) { front_end().audio_batch = cb; }
RETRO_API void retro_set_input_poll(retro_input_poll_t cb) { front_end().input_poll = cb; }
RETRO_API void retro_set_input_state(retro_input_state_t cb) { front_end().input_state = cb; }

RETRO_API void retro_get_system_info(struct retro_system_info* info) {
  std::memset(info, 0, sizeof(*info));
  info->library_name = kLibraryName;
  info->library_version = "5.5";
  info->valid_extensions = nullptr;
  info->need_fullpath = false;
  info->block_extract = false;
}

// The geometry depends on the aspect option, so the options have to be read first; load_game does
// that, and libretro asks for these values after loading.
RETRO_API void retro_get_system_av_info(struct retro_system_av_info* info) {
  std::memset(info, 0, sizeof(*info));
  info->geometry = core_geometry(core_option_values().aspectCode);
  info->timing.fps = 60.0;
  info->timing.sample_rate = static_cast<double>(kSampleRate);
}

// Logging is set up first so that the later steps can report. The frame base returns to 0 together
// with the engine's start, and the pad state is cleared before the first read_pads. Running out of
// sound memory is logged but does not stop the start.
RETRO_API void retro_init(void) {
  retro_log_callback logging{nullptr};
  core_log_use(environment_call(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging) ? logging.log : nullptr);
  if (!audio_output_init()) log_cb()(RETRO_LOG_ERROR, "Out of memory for the frame's sound.\n");
  log_cb()(RETRO_LOG_DEBUG, "retro_init");
  video_output_init();
  last_frame_number = 0;
  blastra_init();
  pad_input_reset();
  // A query with null data only asks whether bit masks are supported; the answer decides how
  // read_pads fetches the buttons.
  pad_input_use_bitmasks(environment_call(RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, nullptr));
  rtime_init();
}

RETRO_API void retro_deinit(void) {
  video_output_free();
  audio_output_free();
  computer_players_release();
  blastra_deinit();
  pad_input_use_bitmasks(false);
  rtime_deinit();
}

// Shared by both load entry points. There is no fallback pixel format, so a front end that refuses
// XRGB8888 makes loading fail. The options are read here so that they are in place before the
// first retro_run.
static bool load_game() {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!environment_call(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    log_cb()(RETRO_LOG_INFO, "XRGB8888 is not supported.\n");
    return false;
  }
  check_variables();
  return true;
}

RETRO_API bool retro_load_game(const struct retro_game_info*) { return load_game(); }

RETRO_API bool retro_load_game_special(unsigned, const struct retro_game_info*, size_t) { return load_game(); }

RETRO_API void retro_unload_game(void) {}

// The resync check looks at the counter before the engine's loop runs. Options and pads come
// before blastra_loop so that they act in this same frame, while sound and picture follow it and
// show its result.
RETRO_API void retro_run(void) {
  resync_check();
  apply_option_changes();
  push_menu_choices();
  read_pads();
  blastra_loop();
  blastra_sound();
  video_output_frame();
  audio_callback();
  // read_pads can raise this flag early in the frame, yet the frame is still finished and handed
  // over before the front end is asked to shut down.
  if (get(layout::exitRequested) == 1) {
    log_cb()(RETRO_LOG_INFO, "Exit.\n");
    environment_call(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
  }
}

// A reset only presses escape in the running engine; it neither restarts the engine nor reads the
// options again.
RETRO_API void retro_reset(void) { pressESC(); }

RETRO_API size_t retro_serialize_size(void) { return state_size(); }
RETRO_API bool retro_serialize(void* data, size_t size) { return state_save(data, size); }
RETRO_API bool retro_unserialize(const void* data, size_t size) { return state_load(data, size); }

// The device is logged and not remembered: read_pads treats each port as a joypad whatever is
// plugged in.
RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device) {
  log_cb()(RETRO_LOG_INFO, "%s: Plugging device %u into port %u.\n", kLibraryName, device, port);
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
RETRO_API unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
