// What the configuration's source files share: entry creation, the list and
// index steps every change takes, and the release of a configuration's
// parts.
#pragma once

#include "config/config_file.h"
#include "config_index.h"

// A new entry owning key and value, or null when memory runs out (key and
// value are then freed).
config_entry_list* config_entry_new(char* key, char* value);
// Appends entry at the end of the list.
void config_list_append(config_file_t* config, config_entry_list* entry);
// Conversions of a value's text, shared by the typed getters and the user
// data: false for a null text, a text without a number, or a number out of
// the out's range (hexadecimal: also a minus sign); *out is then untouched.
bool config_text_to_int(const char* text, int* out);
bool config_text_to_hex(const char* text, unsigned* out);
bool config_text_to_double(const char* text, double* out);
// Frees the entries from first on.
void config_entries_free(config_entry_list* first);
// Makes the index of a configuration that has none yet (one zeroed by
// config_file_initialize or config_file_new_alloc); false when memory runs
// out.
bool config_ensure_index(config_file_t* config);
// Gives a zeroed configuration its index, a copy of path (when given) and
// its include depth; false when memory runs out.
bool config_file_begin(config_file_t* config, const char* path, unsigned depth);
