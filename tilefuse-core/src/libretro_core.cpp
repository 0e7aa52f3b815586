// The libretro face of the puzzle: entry points, pad of port 0, save file,
// save memory and save states around the rules and the renderer.
#include <array>
#include <cstring>

#include "core_log.h"
#include "core_options.h"
#include "files/file_stream.h"
#include "game_random.h"
#include "game_record.h"
#include "game_record_check.h"
#include "game_render.h"
#include "game_rules.h"
#include "libretro.h"
#include "save_file.h"
#include "save_interim.h"

namespace {

// 688 bytes of record and 4 of generator state make 692.
constexpr size_t kStateSize = kGameRecordSize + sizeof(uint32_t);

retro_environment_t environ_cb;
retro_video_refresh_t video_cb;
retro_input_poll_t input_poll_cb;
retro_input_state_t input_state_cb;

// False until FirstFrame has done its work, true from then on.
bool first_run;
// Set once the front end asks for the save memory. If that happens before the first frame, the
// core does not load its own save file.
bool sram_accessed;
// Holds the result of save_file_load; retro_deinit writes the file only when it is true.
bool use_sram_file;
// A save state was just loaded: until the next frame the save memory handed
// out is a copy, so that the front end writing its older save memory back
// does not replace the loaded record.
bool block_sram_write;
std::array<unsigned char, kGameRecordSize> game_data_scratch;
bool libretro_supports_bitmasks;

// Runs at both init and deinit, so a core started again in the same process carries no flags over.
void ResetFlags() {
  frame_step = 1.0f / 60.0f;
  game_fps = 60;
  first_run = false;
  sram_accessed = false;
  use_sram_file = false;
  block_sram_write = false;
}

// Both ways of reading give bit n for joypad id n, so retro_run need not know which was used.
// Without an input callback no key is held.
unsigned ReadPad() {
  if (input_state_cb == nullptr) return 0;
  // The callback returns a signed 16-bit value; the cast to uint16_t keeps a set bit 15 from
  // filling the upper bits of the mask.
  if (libretro_supports_bitmasks)
    return static_cast<uint16_t>(input_state_cb(0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_MASK));
  unsigned mask = 0;
  // Ids 0 to 7 are enough: select is 2, start 3 and the directions 4 to 7.
  for (unsigned id = 0; id < 8; ++id) {
    if (input_state_cb(0, RETRO_DEVICE_JOYPAD, 0, id)) mask |= 1u << id;
  }
  return mask;
}

void DeclareInputs() {
  // Static, so the array outlives the call. The entry with a null description ends the list.
  static const retro_input_descriptor kDescriptors[] = {
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, "Left"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_UP, "Up"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_DOWN, "Down"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, "Start"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT, "Pause"},
      {0, 0, 0, 0, nullptr},
  };
  environ_cb(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, const_cast<retro_input_descriptor*>(kDescriptors));
}

void FirstFrame() {
  // Loading waits for the first frame, when it is known whether the front end has already asked
  // for the save memory.
  if (!sram_accessed) use_sram_file = save_file_load(environ_cb);
  check_variables(environ_cb);
  first_run = true;
}

}  // namespace

void retro_set_environment(retro_environment_t cb) {
  environ_cb = cb;
  bool no_game = true;
  cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  cb(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(core_option_declarations()));
  // A later call that is refused keeps the file system taken before.
  retro_vfs_interface_info vfs{1, nullptr};
  if (cb(RETRO_ENVIRONMENT_GET_VFS_INTERFACE, &vfs)) {
    // The stream layer and the interim save both get this interface, so they work on the same file
    // system.
    filestream_vfs_init(&vfs);
    save_interim_use_files_of(&vfs);
  }
}

void retro_init() {
  ResetFlags();
  libretro_supports_bitmasks = environ_cb != nullptr && environ_cb(RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, nullptr);
  retro_log_callback logging{nullptr};
  log_cb = environ_cb != nullptr && environ_cb(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging) ? logging.log : nullptr;
  game_rng_reset();
  if (!game_init()) log_Tilefuse(RETRO_LOG_ERROR, "Out of memory for the picture buffer.\n");
}

void retro_deinit() {
  // Must precede ResetFlags, which clears use_sram_file.
  if (use_sram_file) save_file_write(environ_cb);
  game_deinit();
  ResetFlags();
  libretro_supports_bitmasks = false;
}

unsigned retro_api_version() { return RETRO_API_VERSION; }

void retro_get_system_info(retro_system_info* info) {
  std::memset(info, 0, sizeof(*info));
  info->library_name = "Tilefuse";
  info->library_version = "v1.0";
  info->valid_extensions = nullptr;
  info->need_fullpath = false;
  info->block_extract = false;
}

void retro_get_system_av_info(retro_system_av_info* info) {
  std::memset(info, 0, sizeof(*info));
  // An aspect ratio of 0 leaves the front end to use width / height, here 376 / 464.
  info->geometry = {376, 464, 376, 464, 0.0f};
  info->timing.fps = game_fps;
  info->timing.sample_rate = 0.0;
}

void retro_set_video_refresh(retro_video_refresh_t cb) { video_cb = cb; }
void retro_set_input_poll(retro_input_poll_t cb) { input_poll_cb = cb; }
void retro_set_input_state(retro_input_state_t cb) { input_state_cb = cb; }
void retro_set_audio_sample(retro_audio_sample_t) {}
void retro_set_audio_sample_batch(retro_audio_sample_batch_t) {}
void retro_set_controller_port_device(unsigned, unsigned) {}
void retro_cheat_reset() {}
void retro_cheat_set(unsigned, bool, const char*) {}

bool retro_load_game(const retro_game_info*) {
  check_variables(environ_cb);
  DeclareInputs();
  // The renderer writes four-byte pixels in this one format, so a refusal makes the load fail.
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!environ_cb(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    if (log_cb != nullptr) log_cb(RETRO_LOG_INFO, "XRGB8888 is not supported.\n");
    return false;
  }
  return true;
}

bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

void retro_unload_game() { block_sram_write = false; }

unsigned retro_get_region() { return RETRO_REGION_NTSC; }

void retro_reset() { game_reset(); }

void retro_run() {
  // From here on the save memory handed out is the live record again.
  block_sram_write = false;
  if (!first_run) FirstFrame();
  // The front end may have written anything into the save memory.
  if (const int repaired = game_data_repair())
    log_Tilefuse(RETRO_LOG_WARN, "Repaired %d out-of-range fields of the game data.\n", repaired);
  if (input_poll_cb != nullptr) input_poll_cb();
  const unsigned mask = ReadPad();
  // Reorders the mask to match game_key: bits 16, 32, 64 and 128 are up, down, left and right, 8
  // is start and 4 is select. Each word keeps its bit's value, so up held gives 16; the rules only
  // ask whether it is non-zero.
  const int32_t keys[KEY_COUNT] = {
      static_cast<int32_t>(mask & 16),  static_cast<int32_t>(mask & 32), static_cast<int32_t>(mask & 64),
      static_cast<int32_t>(mask & 128), static_cast<int32_t>(mask & 8),  static_cast<int32_t>(mask & 4),
  };
  // Rules run before drawing, so a key press shows its effect in the same frame.
  game_update(keys, frame_step);
  game_render(environ_cb, video_cb);
}

size_t retro_serialize_size() { return kStateSize; }

bool retro_serialize(void* data, size_t size) {
  block_sram_write = false;
  if (data == nullptr || size < kStateSize) return false;
  auto* bytes = static_cast<unsigned char*>(data);
  game_data_snapshot(bytes);
  const uint32_t state = game_rng_state;
  // Stored low byte first by shifting: 0x11223344 becomes 44 33 22 11 on any host.
  for (size_t index = 0; index < sizeof(state); ++index)
    bytes[kGameRecordSize + index] = static_cast<unsigned char>(state >> (8 * index));
  return true;
}

bool retro_unserialize(const void* data, size_t size) {
  block_sram_write = true;
  if (data == nullptr || size < kStateSize) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  game_record record;
  // Copied to a local first, because data need not be aligned for a game_record and a refused
  // state must leave the running game untouched.
  std::memcpy(&record, bytes, sizeof(record));
  if (!game_record_is_sound(&record)) {
    log_Tilefuse(RETRO_LOG_ERROR, "Refused save state: its game record is out of range.\n");
    return false;
  }
  // The soundness test ignores previous positions and animation values. This mends them;
  // game_data_settle below resets the animation but not the previous positions.
  game_record_repair(&record);
  std::memcpy(game_data(), &record, sizeof(record));
  uint32_t state = 0;
  for (size_t index = 0; index < sizeof(state); ++index)
    state |= uint32_t{bytes[kGameRecordSize + index]} << (8 * index);
  // A stored 0 is accepted as it is, since add_tile replaces it with the seed.
  game_rng_state = state;
  game_data_settle();
  return true;
}

void* retro_get_memory_data(unsigned id) {
  if (id != RETRO_MEMORY_SAVE_RAM) return nullptr;
  sram_accessed = true;
  if (!block_sram_write) return game_data();
  // Refreshed on every call while blocked; what the front end writes into the copy never reaches
  // the live record.
  std::memcpy(game_data_scratch.data(), game_data(), game_data_scratch.size());
  return game_data_scratch.data();
}

size_t retro_get_memory_size(unsigned id) { return id == RETRO_MEMORY_SAVE_RAM ? game_data_size() : 0; }
