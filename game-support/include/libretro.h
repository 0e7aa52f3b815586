/* The libretro API as our cores and our front end use it: entry points,
 * callback types, environment commands and the records they exchange.
 * Numbers, record layouts and calling conventions match the published API,
 * so a core built against this header runs in any libretro front end and
 * our front end runs any libretro core that keeps to this subset. */
#ifndef MIVU_LIBRETRO_H
#define MIVU_LIBRETRO_H

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__) && defined(__i386__)
#define RETRO_CALLCONV __attribute__((cdecl))
#else
#define RETRO_CALLCONV
#endif

/* The entry points a core exports; every other symbol stays hidden. */
#if defined(__GNUC__)
#define RETRO_API RETRO_CALLCONV __attribute__((visibility("default")))
#else
#define RETRO_API RETRO_CALLCONV
#endif

#define RETRO_API_VERSION 1

/* Record layouts are checked below for 64-bit Linux, where these records
 * cross into front ends built elsewhere. */
#if defined(__LP64__)
#define MIVU_RETRO_LAYOUT_HOLDS(condition) (condition)
#else
#define MIVU_RETRO_LAYOUT_HOLDS(condition) 1
#endif
#ifdef __cplusplus
#define MIVU_RETRO_LAYOUT(condition) static_assert(MIVU_RETRO_LAYOUT_HOLDS(condition), #condition)
#else
#define MIVU_RETRO_LAYOUT(condition) _Static_assert(MIVU_RETRO_LAYOUT_HOLDS(condition), #condition)
#endif

/* ---- Input devices ------------------------------------------------------ */

#define RETRO_DEVICE_TYPE_SHIFT 8
#define RETRO_DEVICE_MASK ((1 << RETRO_DEVICE_TYPE_SHIFT) - 1)
#define RETRO_DEVICE_SUBCLASS(base, id) (((id + 1) << RETRO_DEVICE_TYPE_SHIFT) | base)

#define RETRO_DEVICE_NONE 0
#define RETRO_DEVICE_JOYPAD 1
#define RETRO_DEVICE_MOUSE 2
#define RETRO_DEVICE_KEYBOARD 3
#define RETRO_DEVICE_LIGHTGUN 4
#define RETRO_DEVICE_ANALOG 5
#define RETRO_DEVICE_POINTER 6

#define RETRO_DEVICE_ID_JOYPAD_B 0
#define RETRO_DEVICE_ID_JOYPAD_Y 1
#define RETRO_DEVICE_ID_JOYPAD_SELECT 2
#define RETRO_DEVICE_ID_JOYPAD_START 3
#define RETRO_DEVICE_ID_JOYPAD_UP 4
#define RETRO_DEVICE_ID_JOYPAD_DOWN 5
#define RETRO_DEVICE_ID_JOYPAD_LEFT 6
#define RETRO_DEVICE_ID_JOYPAD_RIGHT 7
#define RETRO_DEVICE_ID_JOYPAD_A 8
#define RETRO_DEVICE_ID_JOYPAD_X 9
#define RETRO_DEVICE_ID_JOYPAD_L 10
#define RETRO_DEVICE_ID_JOYPAD_R 11
#define RETRO_DEVICE_ID_JOYPAD_L2 12
#define RETRO_DEVICE_ID_JOYPAD_R2 13
#define RETRO_DEVICE_ID_JOYPAD_L3 14
#define RETRO_DEVICE_ID_JOYPAD_R3 15
/* Asked with the input-state callback when the front end offers input
 * bitmasks: the answer holds bit N set while button id N is held. */
#define RETRO_DEVICE_ID_JOYPAD_MASK 256

#define RETRO_DEVICE_INDEX_ANALOG_LEFT 0
#define RETRO_DEVICE_INDEX_ANALOG_RIGHT 1
#define RETRO_DEVICE_INDEX_ANALOG_BUTTON 2
#define RETRO_DEVICE_ID_ANALOG_X 0
#define RETRO_DEVICE_ID_ANALOG_Y 1

#define RETRO_REGION_NTSC 0
#define RETRO_REGION_PAL 1

/* ---- Processor features, as reported by cpu_features_get ---------------- */

#define RETRO_SIMD_SSE (1 << 0)
#define RETRO_SIMD_SSE2 (1 << 1)
#define RETRO_SIMD_VMX (1 << 2)
#define RETRO_SIMD_VMX128 (1 << 3)
#define RETRO_SIMD_AVX (1 << 4)
#define RETRO_SIMD_NEON (1 << 5)
#define RETRO_SIMD_SSE3 (1 << 6)
#define RETRO_SIMD_SSSE3 (1 << 7)
#define RETRO_SIMD_MMX (1 << 8)
#define RETRO_SIMD_MMXEXT (1 << 9)
#define RETRO_SIMD_SSE4 (1 << 10)
#define RETRO_SIMD_SSE42 (1 << 11)
#define RETRO_SIMD_AVX2 (1 << 12)
#define RETRO_SIMD_VFPU (1 << 13)
#define RETRO_SIMD_PS (1 << 14)
#define RETRO_SIMD_AES (1 << 15)
#define RETRO_SIMD_VFPV3 (1 << 16)
#define RETRO_SIMD_VFPV4 (1 << 17)
#define RETRO_SIMD_POPCNT (1 << 18)
#define RETRO_SIMD_MOVBE (1 << 19)
#define RETRO_SIMD_CMOV (1 << 20)
#define RETRO_SIMD_ASIMD (1 << 21)

/* ---- Memory ids for retro_get_memory_data / _size ----------------------- */

#define RETRO_MEMORY_MASK 0xff
#define RETRO_MEMORY_SAVE_RAM 0
#define RETRO_MEMORY_RTC 1
#define RETRO_MEMORY_SYSTEM_RAM 2
#define RETRO_MEMORY_VIDEO_RAM 3

/* ---- Environment commands ----------------------------------------------- */

/* Set on commands the API still calls experimental; a front end that does
 * not know one answers false. */
#define RETRO_ENVIRONMENT_EXPERIMENTAL 0x10000
#define RETRO_ENVIRONMENT_PRIVATE 0x20000

#define RETRO_ENVIRONMENT_SET_ROTATION 1               /* const unsigned * */
#define RETRO_ENVIRONMENT_GET_OVERSCAN 2               /* bool * */
#define RETRO_ENVIRONMENT_GET_CAN_DUPE 3               /* bool * */
#define RETRO_ENVIRONMENT_SET_MESSAGE 6                /* const struct retro_message * */
#define RETRO_ENVIRONMENT_SHUTDOWN 7                   /* N/A (NULL) */
#define RETRO_ENVIRONMENT_SET_PERFORMANCE_LEVEL 8      /* const unsigned * */
#define RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY 9       /* const char ** */
#define RETRO_ENVIRONMENT_SET_PIXEL_FORMAT 10          /* const enum retro_pixel_format * */
#define RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS 11     /* const struct retro_input_descriptor * */
#define RETRO_ENVIRONMENT_GET_VARIABLE 15              /* struct retro_variable * */
#define RETRO_ENVIRONMENT_SET_VARIABLES 16             /* const struct retro_variable * */
#define RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE 17       /* bool * */
#define RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME 18       /* const bool * */
#define RETRO_ENVIRONMENT_GET_LIBRETRO_PATH 19         /* const char ** */
#define RETRO_ENVIRONMENT_GET_LOG_INTERFACE 27         /* struct retro_log_callback * */
#define RETRO_ENVIRONMENT_GET_CORE_ASSETS_DIRECTORY 30 /* const char ** */
#define RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY 31        /* const char ** */
#define RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO 32        /* const struct retro_system_av_info * */
#define RETRO_ENVIRONMENT_SET_GEOMETRY 37              /* const struct retro_game_geometry * */
#define RETRO_ENVIRONMENT_GET_USERNAME 38              /* const char ** */
#define RETRO_ENVIRONMENT_GET_LANGUAGE 39              /* unsigned * */
/* struct retro_framebuffer *: the core fills width, height and access_flags;
 * the front end fills data, pitch, format and memory_flags. The memory lasts
 * until the next retro_video_refresh call. */
#define RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER (40 | RETRO_ENVIRONMENT_EXPERIMENTAL)
/* struct retro_vfs_interface_info *: the core sets required_interface_version;
 * the front end sets iface and may raise the version to the one it gives. */
#define RETRO_ENVIRONMENT_GET_VFS_INTERFACE (45 | RETRO_ENVIRONMENT_EXPERIMENTAL)
/* NULL or bool *: true when the front end answers RETRO_DEVICE_ID_JOYPAD_MASK. */
#define RETRO_ENVIRONMENT_GET_INPUT_BITMASKS (51 | RETRO_ENVIRONMENT_EXPERIMENTAL)

/* ---- Records ------------------------------------------------------------ */

/* A message the front end shows for a number of frames. */
struct retro_message {
  const char *msg;
  unsigned frames;
};

/* Filled by retro_get_system_info. The strings are the core's and must stay
 * valid for as long as the core is loaded. */
struct retro_system_info {
  const char *library_name;
  const char *library_version;
  const char *valid_extensions; /* '|'-separated, may be NULL */
  bool need_fullpath;
  bool block_extract;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_system_info) == 32);
MIVU_RETRO_LAYOUT(offsetof(struct retro_system_info, block_extract) == 25);

struct retro_game_geometry {
  unsigned base_width;
  unsigned base_height;
  unsigned max_width;
  unsigned max_height;
  float aspect_ratio; /* <= 0 means base_width / base_height */
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_game_geometry) == 20);

struct retro_system_timing {
  double fps;
  double sample_rate;
};

struct retro_system_av_info {
  struct retro_game_geometry geometry;
  struct retro_system_timing timing;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_system_av_info) == 40);
MIVU_RETRO_LAYOUT(offsetof(struct retro_system_av_info, timing) == 24);

/* For SET_VARIABLES: an array ended by a record with a NULL key; value is
 * "Label; first|second|...", the first value being the default.
 * For GET_VARIABLE: the core sets key, the front end sets value (a string it
 * owns, valid until the next environment call) or leaves it NULL. */
struct retro_variable {
  const char *key;
  const char *value;
};

/* Content handed to retro_load_game; NULL when the core runs without. */
struct retro_game_info {
  const char *path;
  const void *data;
  size_t size;
  const char *meta;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_game_info) == 32);

/* An array ended by a record with a NULL description. */
struct retro_input_descriptor {
  unsigned port;
  unsigned device;
  unsigned index;
  unsigned id;
  const char *description;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_input_descriptor) == 24);

enum retro_pixel_format {
  RETRO_PIXEL_FORMAT_0RGB1555 = 0,
  RETRO_PIXEL_FORMAT_XRGB8888 = 1,
  RETRO_PIXEL_FORMAT_RGB565 = 2,
  RETRO_PIXEL_FORMAT_UNKNOWN = INT_MAX
};

#define RETRO_MEMORY_ACCESS_WRITE (1 << 0)
#define RETRO_MEMORY_ACCESS_READ (1 << 1)
#define RETRO_MEMORY_TYPE_CACHED (1 << 0)

struct retro_framebuffer {
  void *data;
  unsigned width;
  unsigned height;
  size_t pitch; /* bytes from one row to the next */
  enum retro_pixel_format format;
  unsigned access_flags; /* RETRO_MEMORY_ACCESS_* */
  unsigned memory_flags; /* RETRO_MEMORY_TYPE_* */
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_framebuffer) == 40);
MIVU_RETRO_LAYOUT(offsetof(struct retro_framebuffer, pitch) == 16);
MIVU_RETRO_LAYOUT(offsetof(struct retro_framebuffer, format) == 24);

enum retro_log_level {
  RETRO_LOG_DEBUG = 0,
  RETRO_LOG_INFO,
  RETRO_LOG_WARN,
  RETRO_LOG_ERROR,
  RETRO_LOG_DUMMY = INT_MAX
};

/* printf-style; may be called from any thread the core runs on. */
typedef void(RETRO_CALLCONV *retro_log_printf_t)(enum retro_log_level level, const char *fmt, ...);

struct retro_log_callback {
  retro_log_printf_t log;
};

/* ---- Virtual file system (versions 1 to 3) ------------------------------ */

#define RETRO_VFS_FILE_ACCESS_READ (1 << 0)
#define RETRO_VFS_FILE_ACCESS_WRITE (1 << 1) /* truncates unless UPDATE_EXISTING */
#define RETRO_VFS_FILE_ACCESS_READ_WRITE (RETRO_VFS_FILE_ACCESS_READ | RETRO_VFS_FILE_ACCESS_WRITE)
#define RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING (1 << 2)

#define RETRO_VFS_FILE_ACCESS_HINT_NONE (0)
#define RETRO_VFS_FILE_ACCESS_HINT_FREQUENT_ACCESS (1 << 0)

#define RETRO_VFS_SEEK_POSITION_START 0
#define RETRO_VFS_SEEK_POSITION_CURRENT 1
#define RETRO_VFS_SEEK_POSITION_END 2

#define RETRO_VFS_STAT_IS_VALID (1 << 0)
#define RETRO_VFS_STAT_IS_DIRECTORY (1 << 1)
#define RETRO_VFS_STAT_IS_CHARACTER_SPECIAL (1 << 2)

/* Opaque to the core; the front end defines them. */
struct retro_vfs_file_handle;
struct retro_vfs_dir_handle;

/* The path the file was opened with; owned by the handle. */
typedef const char *(RETRO_CALLCONV *retro_vfs_get_path_t)(struct retro_vfs_file_handle *stream);
/* NULL on failure. mode is RETRO_VFS_FILE_ACCESS_*, hints ..._HINT_*. */
typedef struct retro_vfs_file_handle *(RETRO_CALLCONV *retro_vfs_open_t)(const char *path, unsigned mode,
                                                                          unsigned hints);
/* Frees the handle; 0 on success, -1 on failure (the handle is freed anyway). */
typedef int(RETRO_CALLCONV *retro_vfs_close_t)(struct retro_vfs_file_handle *stream);
/* The following return -1 on failure. */
typedef int64_t(RETRO_CALLCONV *retro_vfs_size_t)(struct retro_vfs_file_handle *stream);
typedef int64_t(RETRO_CALLCONV *retro_vfs_truncate_t)(struct retro_vfs_file_handle *stream, int64_t length);
typedef int64_t(RETRO_CALLCONV *retro_vfs_tell_t)(struct retro_vfs_file_handle *stream);
/* Success is 0 or the new position, as front ends differ: test for -1. */
typedef int64_t(RETRO_CALLCONV *retro_vfs_seek_t)(struct retro_vfs_file_handle *stream, int64_t offset,
                                                  int seek_position);
typedef int64_t(RETRO_CALLCONV *retro_vfs_read_t)(struct retro_vfs_file_handle *stream, void *s, uint64_t len);
typedef int64_t(RETRO_CALLCONV *retro_vfs_write_t)(struct retro_vfs_file_handle *stream, const void *s,
                                                   uint64_t len);
typedef int(RETRO_CALLCONV *retro_vfs_flush_t)(struct retro_vfs_file_handle *stream);
typedef int(RETRO_CALLCONV *retro_vfs_remove_t)(const char *path);
typedef int(RETRO_CALLCONV *retro_vfs_rename_t)(const char *old_path, const char *new_path);
/* RETRO_VFS_STAT_* flags, 0 when the path does not exist; size may be NULL. */
typedef int(RETRO_CALLCONV *retro_vfs_stat_t)(const char *path, int32_t *size);
/* 0 on success, -2 when the directory already exists, -1 otherwise. */
typedef int(RETRO_CALLCONV *retro_vfs_mkdir_t)(const char *dir);
typedef struct retro_vfs_dir_handle *(RETRO_CALLCONV *retro_vfs_opendir_t)(const char *dir, bool include_hidden);
/* Moves to the next entry; false at the end. */
typedef bool(RETRO_CALLCONV *retro_vfs_readdir_t)(struct retro_vfs_dir_handle *dirstream);
/* Owned by the handle, valid until the next readdir or closedir. */
typedef const char *(RETRO_CALLCONV *retro_vfs_dirent_get_name_t)(struct retro_vfs_dir_handle *dirstream);
typedef bool(RETRO_CALLCONV *retro_vfs_dirent_is_dir_t)(struct retro_vfs_dir_handle *dirstream);
typedef int(RETRO_CALLCONV *retro_vfs_closedir_t)(struct retro_vfs_dir_handle *dirstream);

/* The order is part of the ABI: a version-N front end fills the members of
 * versions 1..N and a core must not call the later ones. */
struct retro_vfs_interface {
  /* Version 1 */
  retro_vfs_get_path_t get_path;
  retro_vfs_open_t open;
  retro_vfs_close_t close;
  retro_vfs_size_t size;
  retro_vfs_tell_t tell;
  retro_vfs_seek_t seek;
  retro_vfs_read_t read;
  retro_vfs_write_t write;
  retro_vfs_flush_t flush;
  retro_vfs_remove_t remove;
  retro_vfs_rename_t rename;
  /* Version 2 */
  retro_vfs_truncate_t truncate;
  /* Version 3 */
  retro_vfs_stat_t stat;
  retro_vfs_mkdir_t mkdir;
  retro_vfs_opendir_t opendir;
  retro_vfs_readdir_t readdir;
  retro_vfs_dirent_get_name_t dirent_get_name;
  retro_vfs_dirent_is_dir_t dirent_is_dir;
  retro_vfs_closedir_t closedir;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_vfs_interface) == 19 * sizeof(void *));
MIVU_RETRO_LAYOUT(offsetof(struct retro_vfs_interface, truncate) == 11 * sizeof(void *));
MIVU_RETRO_LAYOUT(offsetof(struct retro_vfs_interface, stat) == 12 * sizeof(void *));

struct retro_vfs_interface_info {
  /* In: the lowest version the core can use. Out: the version given. */
  uint32_t required_interface_version;
  /* Out: the front end's table, valid while the core is loaded; NULL when
   * the front end offers no such version. */
  struct retro_vfs_interface *iface;
};
MIVU_RETRO_LAYOUT(sizeof(struct retro_vfs_interface_info) == 16);
MIVU_RETRO_LAYOUT(offsetof(struct retro_vfs_interface_info, iface) == 8);

/* ---- Callbacks the front end hands to the core -------------------------- */

/* Answers an environment command; false when it is unknown or refused. */
typedef bool(RETRO_CALLCONV *retro_environment_t)(unsigned cmd, void *data);
/* One frame. data NULL repeats the previous frame; pitch is in bytes. The
 * front end does not keep data after it returns. */
typedef void(RETRO_CALLCONV *retro_video_refresh_t)(const void *data, unsigned width, unsigned height,
                                                    size_t pitch);
typedef void(RETRO_CALLCONV *retro_audio_sample_t)(int16_t left, int16_t right);
/* Interleaved stereo; frames counts left/right pairs. Returns the frames used. */
typedef size_t(RETRO_CALLCONV *retro_audio_sample_batch_t)(const int16_t *data, size_t frames);
typedef void(RETRO_CALLCONV *retro_input_poll_t)(void);
typedef int16_t(RETRO_CALLCONV *retro_input_state_t)(unsigned port, unsigned device, unsigned index, unsigned id);

/* ---- Entry points a core exports ---------------------------------------- */

/* Called before retro_init; front ends may call it again later. */
RETRO_API void retro_set_environment(retro_environment_t);
RETRO_API void retro_set_video_refresh(retro_video_refresh_t);
RETRO_API void retro_set_audio_sample(retro_audio_sample_t);
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t);
RETRO_API void retro_set_input_poll(retro_input_poll_t);
RETRO_API void retro_set_input_state(retro_input_state_t);

RETRO_API void retro_init(void);
RETRO_API void retro_deinit(void);
/* Must return RETRO_API_VERSION. */
RETRO_API unsigned retro_api_version(void);
RETRO_API void retro_get_system_info(struct retro_system_info *info);
/* Valid after retro_load_game. */
RETRO_API void retro_get_system_av_info(struct retro_system_av_info *info);
RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device);
RETRO_API void retro_reset(void);
/* One frame: poll input, then video refresh once and audio as produced. */
RETRO_API void retro_run(void);

/* The largest size retro_serialize may need. */
RETRO_API size_t retro_serialize_size(void);
RETRO_API bool retro_serialize(void *data, size_t size);
RETRO_API bool retro_unserialize(const void *data, size_t size);

RETRO_API void retro_cheat_reset(void);
RETRO_API void retro_cheat_set(unsigned index, bool enabled, const char *code);

/* game is NULL when the core declared it runs without content. */
RETRO_API bool retro_load_game(const struct retro_game_info *game);
RETRO_API bool retro_load_game_special(unsigned game_type, const struct retro_game_info *info, size_t num_info);
RETRO_API void retro_unload_game(void);
RETRO_API unsigned retro_get_region(void);

/* The core keeps ownership; NULL / 0 when it has no such memory. */
RETRO_API void *retro_get_memory_data(unsigned id);
RETRO_API size_t retro_get_memory_size(unsigned id);

#ifdef __cplusplus
}
#endif

#endif
