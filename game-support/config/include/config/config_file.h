// Line-based configuration files of keys and values: `key = "value"` lines,
// '#' comments, `#include "file"` (up to 16 levels below the top file) and
// `#reference "file"`, with a key index, typed getters and setters and
// writing back. The first definition of a key wins; entries from included
// files are read-only and never written back.
//
// Reading goes through the file streams (files/file_stream.h), so it uses
// the front end's virtual file system once the core has taken it. Nothing
// is logged: lines and directives that do not parse are skipped, and
// failures are return values. One thread per configuration.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "paths/file_path.h"

#ifdef __cplusplus
extern "C" {
#endif

// Deepest include level loaded: the top file is level 0.
#define CONFIG_MAX_INCLUDE_DEPTH 16
// Most files that one load brings in through includes, so that files
// including each other several times cannot multiply without end.
#define CONFIG_MAX_INCLUDED_FILES 128

struct config_entry_list {
  char* key;    // owned; null once unset
  char* value;  // owned; null once unset
  struct config_entry_list* next;
  bool readonly;  // came from an included file
};

struct config_include_list {
  char* path;  // owned, as written in the file
  struct config_include_list* next;
};

struct config_index;

typedef struct config_file {
  char* path;  // owned, or null
  struct config_index* index;
  struct config_entry_list* entries;  // in file order
  struct config_entry_list* tail;
  struct config_entry_list* last;  // added last by config_set_string
  struct config_include_list* includes;
  struct path_linked_list* references;
  unsigned include_depth;
  // The caller promises that config_set_string never meets an existing key.
  bool guaranteed_no_duplicates;
  bool modified;
} config_file_t;

// Called with key and value of every entry that enters an index while a
// file is loaded (also those of included files).
typedef struct config_file_cb {
  void (*config_file_new_entry_cb)(char* key, char* value);
} config_file_cb_t;

// The state of a walk over the entry list.
struct config_entry {
  const char* key;
  const char* value;
  const struct config_entry_list* next;
};

// An empty configuration for a null or empty path, else the file loaded;
// null when it cannot be opened or memory runs out. Free it with
// config_file_free.
config_file_t* config_file_new(const char* path);
config_file_t* config_file_new_with_callback(const char* path, config_file_cb_t* callback);
// Parses text, which is cut up in place; path (optional) is recorded and
// anchors relative includes. Null when memory runs out.
config_file_t* config_file_new_from_string(char* text, const char* path);
// Reads the whole file at path and parses it as above; null when it does
// not exist or cannot be read.
config_file_t* config_file_new_from_path_to_string(const char* path);
// Reads the file at path and merges it: its keys win, its entries go in
// front of the existing ones. False when it is missing or unreadable (the
// configuration is then unchanged) or memory runs out.
bool config_append_file(config_file_t* config, const char* path);
// A zeroed configuration on the heap, or null.
config_file_t* config_file_new_alloc(void);
// Zeroes caller storage.
void config_file_initialize(config_file_t* config);
// Frees what the configuration holds; false only for null.
bool config_file_deinitialize(config_file_t* config);
// Deinitialises and frees; null is ignored.
void config_file_free(config_file_t* config);
// Adds path to the references, abbreviated or made relative to the
// configuration's path (fill_pathname_abbreviated_or_relative).
void config_file_add_reference(config_file_t* config, const char* path);

// Getters: true and *out set when the key exists and its value converts;
// otherwise false and *out untouched.
struct config_entry_list* config_get_entry(const config_file_t* config, const char* key);
bool config_get_double(const config_file_t* config, const char* key, double* out);
bool config_get_float(const config_file_t* config, const char* key, float* out);
// Numbers as C writes them: decimal, "0x" hexadecimal, leading-zero octal.
// A value without a number, or one outside the out's range, fails;
// unsigned getters refuse a minus sign.
bool config_get_int(const config_file_t* config, const char* key, int* out);
bool config_get_uint(const config_file_t* config, const char* key, unsigned* out);
bool config_get_uint64(const config_file_t* config, const char* key, uint64_t* out);
// Hexadecimal with or without "0x".
bool config_get_hex(const config_file_t* config, const char* key, unsigned* out);
bool config_get_size_t(const config_file_t* config, const char* key, size_t* out);
// An empty value gives 0, one character gives it, a longer value fails.
bool config_get_char(const config_file_t* config, const char* key, char* out);
// "1"/"true" and "0"/"false", exactly.
bool config_get_bool(const config_file_t* config, const char* key, bool* out);
// A new copy the caller frees.
bool config_get_string(const config_file_t* config, const char* key, char** out);
// Copy into out (size bytes, always terminated); true only when it fits.
bool config_get_array(const config_file_t* config, const char* key, char* out, size_t size);
bool config_get_path(const config_file_t* config, const char* key, char* out, size_t size);
// The configuration's path into out; true when it is not empty.
bool config_get_config_path(const config_file_t* config, char* out, size_t size);

// Setters format the value and call config_set_string.
void config_set_double(config_file_t* config, const char* key, double value);
void config_set_float(config_file_t* config, const char* key, float value);
void config_set_int(config_file_t* config, const char* key, int value);
void config_set_uint(config_file_t* config, const char* key, unsigned value);
void config_set_hex(config_file_t* config, const char* key, unsigned value);
void config_set_uint64(config_file_t* config, const char* key, uint64_t value);
void config_set_char(config_file_t* config, const char* key, char value);
void config_set_path(config_file_t* config, const char* key, const char* value);
// Replaces the value of an existing key (which then is written back) or
// appends a new entry; marks the configuration modified when something
// changed. Nothing for a null argument.
void config_set_string(config_file_t* config, const char* key, const char* value);
// Removes key: its entry stays in the list without key or value.
void config_unset(config_file_t* config, const char* key);

// Walk the entry list; false at the end.
bool config_get_entry_list_head(const config_file_t* config, struct config_entry* entry);
bool config_get_entry_list_next(struct config_entry* entry);

// Writes the configuration to path (standard output when path is null or
// empty, leaving it marked modified), entries sorted by key when sort is
// set. True without writing when nothing was modified. False for null, or
// when the file cannot be opened or fully written (it stays modified).
bool config_file_write(config_file_t* config, const char* path, bool sort);
// Writes references, entries (not the read-only ones) and includes.
void config_file_dump(config_file_t* config, FILE* file, bool sort);

#ifdef __cplusplus
}
#endif
