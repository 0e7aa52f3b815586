/*
 * The virtual-file-system instance kind (instance type 110): the records the
 * host and the add-on exchange (URL, file status, cache status, folder
 * entries), the directory callbacks the host offers during a listing, the
 * table of calls the add-on answers and the kind record that points to it.
 *
 * Threads: the host calls the add-on table from several threads at once, and
 * concurrently for different file handles; calls on one file handle do not
 * overlap.
 *
 * Ownership across the boundary:
 * - A VFSURL and its texts stay the host's and are valid during the call.
 * - STAT_STRUCTURE (filesystem.h) and VFS_CACHE_STATUS_DATA are the host's
 *   records, zero-filled by the host and written by the add-on.
 * - A file handle returned by open or open_for_write is the add-on's; the host
 *   hands it back to close exactly once.
 * - The entry array of get_directory and contains_files, with every text and
 *   property array in it, is allocated by the add-on (malloc) and belongs to
 *   the host until it hands it to free_directory.
 */
#ifndef MIVU_C_API_VFS_H
#define MIVU_C_API_VFS_H

#include <stdbool.h>
#include <stdint.h>

#include "abi_check.h"
#include "filesystem.h"

#ifdef __cplusplus
extern "C" {
#endif

/*
 * A URL the host has split into parts. Every text is NUL-terminated and never
 * null (empty when the part is absent). `hostname` of a URL naming a file
 * inside another file (a PDF as a folder) carries that file's path,
 * percent-encoded; `filename` is the entry inside it, empty for the folder.
 */
typedef struct VFSURL {
  const char* url;
  const char* domain;
  const char* hostname;
  const char* filename;
  uint32_t port;
  uint32_t reserved_port_padding;
  const char* options;
  const char* username;
  const char* password;
  /* The URL with user name and password hidden, for logs. */
  const char* redacted;
  const char* sharename;
  const char* protocol;
} VFSURL;
MIVU_ABI_CHECK(offsetof(VFSURL, url) == 0, "VFSURL url");
MIVU_ABI_CHECK(offsetof(VFSURL, hostname) == 16, "VFSURL hostname");
MIVU_ABI_CHECK(offsetof(VFSURL, filename) == 24, "VFSURL filename");
MIVU_ABI_CHECK(offsetof(VFSURL, options) == 40, "VFSURL options");
MIVU_ABI_CHECK(offsetof(VFSURL, protocol) == 80, "VFSURL protocol");
MIVU_ABI_CHECK(sizeof(VFSURL) == 88, "VFSURL size");

/* Read-ahead state of an open file, filled by io_control_get_cache_status. */
typedef struct VFS_CACHE_STATUS_DATA {
  /* Bytes cached ahead of the read position. */
  uint64_t forward;
  /* Bytes per second: the most the source delivers, the current rate. */
  uint32_t max_rate;
  uint32_t current_rate;
  /* Whether the source is slower than playback needs. */
  bool low_rate;
} VFS_CACHE_STATUS_DATA;
MIVU_ABI_CHECK(offsetof(VFS_CACHE_STATUS_DATA, max_rate) == 8, "cache status max rate");
MIVU_ABI_CHECK(offsetof(VFS_CACHE_STATUS_DATA, low_rate) == 16, "cache status low rate");
MIVU_ABI_CHECK(sizeof(VFS_CACHE_STATUS_DATA) == 24, "cache status size");

/* One name/value property of a folder entry; both texts malloc'ed. */
typedef struct VFSProperty {
  char* name;
  char* val;
} VFSProperty;
MIVU_ABI_CHECK(sizeof(VFSProperty) == 16, "VFSProperty size");

/* One entry of a folder listing. Texts and the property array are malloc'ed
 * by the add-on and released by free_directory. */
typedef struct VFSDirEntry {
  char* label;
  char* title;
  char* path;
  uint32_t num_props;
  uint32_t reserved_props_padding;
  /* num_props pairs, or null when there are none. */
  VFSProperty* properties;
  /* Seconds since 1970 UTC. */
  int64_t date_time;
  bool folder;
  uint8_t reserved_folder_padding[7];
  /* Bytes, or -1 when unknown. */
  int64_t size;
} VFSDirEntry;
MIVU_ABI_CHECK(offsetof(VFSDirEntry, title) == 8, "entry title");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, path) == 16, "entry path");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, num_props) == 24, "entry property count");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, properties) == 32, "entry properties");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, date_time) == 40, "entry date");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, folder) == 48, "entry folder flag");
MIVU_ABI_CHECK(offsetof(VFSDirEntry, size) == 56, "entry size");
MIVU_ABI_CHECK(sizeof(VFSDirEntry) == 64, "VFSDirEntry size");

/*
 * Services the host offers for the length of one get_directory call (asking
 * the user for input, showing an error, asking for a login). Host-owned;
 * null entries are not offered. Every call passes ctx first.
 */
typedef struct VFSGetDirectoryCallbacks {
  void* ctx;
  /* *input receives a malloc'ed text the add-on frees. */
  bool (*get_keyboard_input)(void* ctx, const char* heading, char** input, bool hidden_input);
  void (*set_error_dialog)(void* ctx, const char* heading, const char* line1, const char* line2,
                           const char* line3);
  void (*require_authentication)(void* ctx, const char* url);
} VFSGetDirectoryCallbacks;
MIVU_ABI_CHECK(sizeof(VFSGetDirectoryCallbacks) == MIVU_SLOT(4), "directory callbacks size");

struct AddonInstance_VFSEntry;

/*
 * The calls the host makes on a virtual-file-system instance. Filled by the
 * add-on when it creates the instance; every call passes the kind record
 * first, and the add-on finds its object in `addon_instance`. A file handle
 * is the one `open` returned; results reach the host unchanged (null, -1 and
 * false are the failure answers).
 */
typedef struct VFS_ADDON_CALLBACKS {
  /* The add-on's instance object. */
  void* addon_instance;
  void* (*open)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  void* (*open_for_write)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url,
                          bool overwrite);
  /* Bytes read, 0 at the end, -1 on error. */
  int64_t (*read)(const struct AddonInstance_VFSEntry* instance, void* file, uint8_t* buffer,
                  uint64_t size);
  int64_t (*write)(const struct AddonInstance_VFSEntry* instance, void* file, const uint8_t* buffer,
                   uint64_t size);
  /* whence as lseek; the new position, or -1 (position unchanged). */
  int64_t (*seek)(const struct AddonInstance_VFSEntry* instance, void* file, int64_t position,
                  int whence);
  int (*truncate)(const struct AddonInstance_VFSEntry* instance, void* file, int64_t size);
  int64_t (*get_length)(const struct AddonInstance_VFSEntry* instance, void* file);
  int64_t (*get_position)(const struct AddonInstance_VFSEntry* instance, void* file);
  int (*get_chunk_size)(const struct AddonInstance_VFSEntry* instance, void* file);
  bool (*io_control_get_seek_possible)(const struct AddonInstance_VFSEntry* instance, void* file);
  bool (*io_control_get_cache_status)(const struct AddonInstance_VFSEntry* instance, void* file,
                                      VFS_CACHE_STATUS_DATA* status);
  bool (*io_control_set_cache_rate)(const struct AddonInstance_VFSEntry* instance, void* file,
                                    uint32_t rate);
  bool (*io_control_set_retry)(const struct AddonInstance_VFSEntry* instance, void* file,
                               bool retry);
  /* 0 with *status filled, or -1. */
  int (*stat)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url,
              STAT_STRUCTURE* status);
  /* Releases a handle from open or open_for_write. */
  bool (*close)(const struct AddonInstance_VFSEntry* instance, void* file);
  bool (*exists)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  void (*clear_out_idle)(const struct AddonInstance_VFSEntry* instance);
  void (*disconnect_all)(const struct AddonInstance_VFSEntry* instance);
  bool (*delete_it)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  bool (*rename)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url,
                 const VFSURL* url2);
  bool (*directory_exists)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  bool (*remove_directory)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  bool (*create_directory)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url);
  /*
   * Lists a folder. On true *entries and *num_entries receive a new array for
   * free_directory; on false both are left untouched.
   */
  bool (*get_directory)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url,
                        VFSDirEntry** entries, int* num_entries,
                        VFSGetDirectoryCallbacks* callbacks);
  /*
   * As get_directory, for a file that holds files (an archive); on true also
   * writes the root path into root_path (1024 bytes, NUL-terminated).
   */
  bool (*contains_files)(const struct AddonInstance_VFSEntry* instance, const VFSURL* url,
                         VFSDirEntry** entries, int* num_entries, char* root_path);
  /* Releases an array from get_directory or contains_files. */
  void (*free_directory)(const struct AddonInstance_VFSEntry* instance, VFSDirEntry* entries,
                         int num_entries);
} VFS_ADDON_CALLBACKS;
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, open) == MIVU_SLOT(1), "vfs open");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, read) == MIVU_SLOT(3), "vfs read");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, get_chunk_size) == MIVU_SLOT(9), "vfs chunk size");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, stat) == MIVU_SLOT(14), "vfs stat");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, close) == MIVU_SLOT(15), "vfs close");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, delete_it) == MIVU_SLOT(19), "vfs delete");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, directory_exists) == MIVU_SLOT(21), "vfs folder exists");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, get_directory) == MIVU_SLOT(24), "vfs listing");
MIVU_ABI_CHECK(offsetof(VFS_ADDON_CALLBACKS, free_directory) == MIVU_SLOT(26), "vfs free listing");
MIVU_ABI_CHECK(sizeof(VFS_ADDON_CALLBACKS) == MIVU_SLOT(27), "vfs table has 27 entries");

/*
 * The kind record of one virtual-file-system instance
 * (MIVU_ADDON_INSTANCE_STRUCT::kind.vfs). Host-owned; the host passes it as
 * the first argument of every call of `to_addon`.
 */
typedef struct AddonInstance_VFSEntry {
  /* The host's own; the add-on does not read them. */
  void* reserved_properties;
  void* reserved_to_host;
  /* The host-owned table the add-on fills when it creates the instance. */
  VFS_ADDON_CALLBACKS* to_addon;
} AddonInstance_VFSEntry;
MIVU_ABI_CHECK(offsetof(AddonInstance_VFSEntry, to_addon) == MIVU_SLOT(2), "vfs kind table");
MIVU_ABI_CHECK(sizeof(AddonInstance_VFSEntry) == MIVU_SLOT(3), "vfs kind record size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_VFS_H */
