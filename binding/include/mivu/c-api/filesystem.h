/*
 * The host's file table (ADDON_HOST_CALLBACKS::filesystem): local files,
 * folders and HTTP requests, all performed by the host.
 *
 * Every call takes the host handle first and may be made from any thread; one
 * file handle is used by one thread at a time. A file handle from open_file,
 * open_file_for_write or curl_create is released only by close_file. Entries
 * named reserved_N are not called by the add-ons and may be null.
 */
#ifndef MIVU_C_API_FILESYSTEM_H
#define MIVU_C_API_FILESYSTEM_H

#include <stdbool.h>
#include <stdint.h>
#include <time.h>

#include "abi_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Open flags, passed to the host unchanged. */
enum {
  /* Read without the host's cache: every HTTP request, fresh local reads. */
  ADDON_READ_NO_CACHE = 0x08
};

/* Option types of curl_add_option. */
enum {
  /* A protocol option: "connection-timeout", "acceptencoding", "postdata", "customrequest". */
  ADDON_CURL_OPTION_PROTOCOL = 1,
  /* A request header: name and value. */
  ADDON_CURL_OPTION_HEADER = 3
};

/* The host's file status record; the caller zero-fills it before stat_file. */
typedef struct STAT_STRUCTURE {
  uint32_t device_id;
  uint64_t size;
  time_t access_time;
  time_t modification_time;
  time_t status_time;
  bool is_directory;
  bool is_symlink;
  bool is_block;
  bool is_character;
  bool is_fifo;
  bool is_regular;
  bool is_socket;
  uint64_t file_serial_number;
} STAT_STRUCTURE;
MIVU_ABI_CHECK(offsetof(STAT_STRUCTURE, size) == 8, "stat size");
MIVU_ABI_CHECK(offsetof(STAT_STRUCTURE, access_time) == 16, "stat times");
MIVU_ABI_CHECK(offsetof(STAT_STRUCTURE, modification_time) == 24, "stat modification time");
MIVU_ABI_CHECK(offsetof(STAT_STRUCTURE, is_directory) == 40, "stat directory flag");
MIVU_ABI_CHECK(offsetof(STAT_STRUCTURE, is_regular) == 45, "stat regular-file flag");
MIVU_ABI_CHECK(sizeof(STAT_STRUCTURE) == 56, "stat record size");

typedef struct ADDON_HOST_FILESYSTEM {
  void* reserved_0;
  /* Creates a folder and its missing parents. */
  bool (*create_directory)(void* handle, const char* path);
  void* reserved_2;
  bool (*directory_exists)(void* handle, const char* path);
  void* reserved_4;
  void* reserved_5;
  bool (*file_exists)(void* handle, const char* path, bool use_cache);
  /* Fills *status (zero-filled by the caller); false when the path is unknown. */
  bool (*stat_file)(void* handle, const char* path, STAT_STRUCTURE* status);
  bool (*delete_file)(void* handle, const char* path);
  /* Renames a file; an existing target is replaced. */
  bool (*rename_file)(void* handle, const char* old_path, const char* new_path);
  void* reserved_10_26[17];
  /* Opens a local path or a URL for reading; null on failure. */
  void* (*open_file)(void* handle, const char* path, uint32_t flags);
  /*
   * Opens a local path for writing; null on failure (also when the folder is
   * missing). With overwrite an existing file is emptied; without it an
   * existing file is left alone and the open fails.
   */
  void* (*open_file_for_write)(void* handle, const char* path, bool overwrite);
  /* Returns the bytes read, 0 at the end of data, negative on a read error. */
  int64_t (*read_file)(void* handle, void* file, void* buffer, uint64_t size);
  void* reserved_30;
  /* Returns the bytes written, negative on error. */
  int64_t (*write_file)(void* handle, void* file, const void* buffer, uint64_t size);
  void* reserved_32;
  /* whence as lseek (SEEK_SET, SEEK_CUR, SEEK_END); returns the new position or -1. */
  int64_t (*seek)(void* handle, void* file, int64_t position, int whence);
  void* reserved_34;
  void* reserved_35;
  /* Returns the length in bytes, or -1 when unknown. */
  int64_t (*get_file_length)(void* handle, void* file);
  void* reserved_37;
  void (*close_file)(void* handle, void* file);
  void* reserved_39_44[6];
  /* Makes an HTTP handle for a URL; nothing is sent until curl_open. */
  void* (*curl_create)(void* handle, const char* url);
  /* Adds one option (ADDON_CURL_OPTION_*) before curl_open. */
  bool (*curl_add_option)(void* handle, void* file, int32_t type, const char* name, const char* value);
  /*
   * Sends the request. False when the server cannot be reached or answers
   * with status 400 or above; the body is then not readable.
   */
  bool (*curl_open)(void* handle, void* file, uint32_t flags);
} ADDON_HOST_FILESYSTEM;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, create_directory) == MIVU_SLOT(1), "create folder");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, directory_exists) == MIVU_SLOT(3), "folder exists");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, file_exists) == MIVU_SLOT(6), "file exists");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, rename_file) == MIVU_SLOT(9), "rename");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, open_file) == MIVU_SLOT(27), "open");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, read_file) == MIVU_SLOT(29), "read");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, write_file) == MIVU_SLOT(31), "write");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, seek) == MIVU_SLOT(33), "seek");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, get_file_length) == MIVU_SLOT(36), "length");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, close_file) == MIVU_SLOT(38), "close");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, curl_create) == MIVU_SLOT(45), "curl create");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_FILESYSTEM, curl_open) == MIVU_SLOT(47), "curl open");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_FILESYSTEM) == MIVU_SLOT(48), "file table size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_FILESYSTEM_H */
