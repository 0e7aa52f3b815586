// The key index of a configuration: an open-addressing hash table from key
// to entry. Hash: 32-bit FNV-1 of the key's bytes (0 and 1 are stored as 1,
// as 0 marks an empty slot); 16 slots at first, doubled before a lookup or
// insertion whenever half of them are used; linear probing.
#pragma once

#include <cstdint>

#include "config/config_file.h"

struct config_index;

// An empty index, or null when memory runs out.
config_index* config_index_new();
void config_index_free(config_index* index);
// The entry of key, or null (also for a null index).
config_entry_list* config_index_find(config_index* index, const char* key);
// Points key at entry (adding a copy of key when it is new); false when
// memory runs out.
bool config_index_put(config_index* index, const char* key, config_entry_list* entry);
// Removes key when present; a null index is ignored.
void config_index_remove(config_index* index, const char* key);

// The hash the index files key under.
uint32_t config_index_hash(const char* key);
