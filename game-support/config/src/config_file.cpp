// A configuration's life, its entry list and its changes.
#include <cstdlib>
#include <cstring>

#include "config_internal.h"

namespace {

void includes_free(config_include_list* include) {
  while (include != nullptr) {
    config_include_list* next = include->next;
    std::free(include->path);
    std::free(include);
    include = next;
  }
}

// The entry that follows `after`'s place: after it when given, else at the
// end.
void insert_after(config_file_t* config, config_entry_list* after, config_entry_list* entry) {
  // A null `after` also covers the empty list, where config_list_append sets the head. Inserting
  // behind the tail has to go that way too, or tail would no longer name the last entry.
  if (after == nullptr || after == config->tail) {
    config_list_append(config, entry);
    return;
  }
  entry->next = after->next;
  after->next = entry;
}

}  // namespace

// Takes over both texts even on failure, so a caller must not free them after the call. calloc
// leaves next null and the read-only mark off.
config_entry_list* config_entry_new(char* key, char* value) {
  auto* entry = static_cast<config_entry_list*>(std::calloc(1, sizeof(config_entry_list)));
  if (entry == nullptr) {
    std::free(key);
    std::free(value);
    return nullptr;
  }
  entry->key = key;
  entry->value = value;
  return entry;
}

void config_list_append(config_file_t* config, config_entry_list* entry) {
  if (config->tail != nullptr) {
    config->tail->next = entry;
  } else {
    config->entries = entry;
  }
  config->tail = entry;
}

void config_entries_free(config_entry_list* entry) {
  while (entry != nullptr) {
    config_entry_list* next = entry->next;
    std::free(entry->key);
    std::free(entry->value);
    std::free(entry);
    entry = next;
  }
}

bool config_ensure_index(config_file_t* config) {
  if (config->index == nullptr) config->index = config_index_new();
  return config->index != nullptr;
}

// Expects a zeroed configuration, because path is overwritten without freeing an older one. After
// a false result the path may already be set, so the caller still has to release the
// configuration.
bool config_file_begin(config_file_t* config, const char* path, unsigned depth) {
  config->include_depth = depth;
  if (path != nullptr && (config->path = strdup(path)) == nullptr) return false;
  return config_ensure_index(config);
}

config_file_t* config_file_new_alloc(void) {
  return static_cast<config_file_t*>(std::calloc(1, sizeof(config_file_t)));
}

void config_file_initialize(config_file_t* config) {
  if (config != nullptr) std::memset(config, 0, sizeof(*config));
}

// The final zeroing drops the freed pointers, so the configuration can be filled again and a
// second call finds nothing left to free.
bool config_file_deinitialize(config_file_t* config) {
  if (config == nullptr) return false;
  config_entries_free(config->entries);
  includes_free(config->includes);
  if (config->references != nullptr) path_linked_list_free(config->references);
  std::free(config->path);
  config_index_free(config->index);
  config_file_initialize(config);
  return true;
}

void config_file_free(config_file_t* config) {
  if (config_file_deinitialize(config)) std::free(config);
}

void config_file_add_reference(config_file_t* config, const char* path) {
  if (config == nullptr || path == nullptr) return;
  char shortened[PATH_WORK_BUFFER_SIZE];
  fill_pathname_abbreviated_or_relative(shortened, config->path != nullptr ? config->path : "", path,
                                        sizeof(shortened));
  if (config->references == nullptr) config->references = path_linked_list_new();
  if (config->references != nullptr) path_linked_list_add_path(config->references, shortened);
}

void config_set_string(config_file_t* config, const char* key, const char* value) {
  if (config == nullptr || key == nullptr || value == nullptr || !config_ensure_index(config)) return;
  // With guaranteed_no_duplicates set the lookup is skipped and a new entry is made on each call.
  // Should the key exist after all, config_index_put points it at the new entry while the older
  // one stays in the list.
  if (!config->guaranteed_no_duplicates) {
    config_entry_list* existing = config_index_find(config->index, key);
    if (existing != nullptr) {
      // An equal value changes nothing, neither modified nor the read-only mark.
      if (std::strcmp(existing->value, value) == 0) return;
      // Copied before the old text is freed, so running out of memory leaves the entry as it was.
      char* copy = strdup(value);
      if (copy == nullptr) return;
      std::free(existing->value);
      existing->value = copy;
      existing->readonly = false;
      config->modified = true;
      return;
    }
  }
  char* key_copy = strdup(key);
  char* value_copy = key_copy != nullptr ? strdup(value) : nullptr;
  if (value_copy == nullptr) {
    std::free(key_copy);
    return;
  }
  config_entry_list* entry = config_entry_new(key_copy, value_copy);
  if (entry == nullptr) return;
  // Indexed before it is linked: on failure the entry is in no list yet and can be freed alone.
  if (!config_index_put(config->index, key, entry)) {
    config_entries_free(entry);
    return;
  }
  // With the flag set, the new entry goes right behind the one added here last; otherwise, or when
  // there is no such entry, it goes to the end.
  insert_after(config, config->guaranteed_no_duplicates ? config->last : nullptr, entry);
  config->last = entry;
  config->modified = true;
}

// Empties the entry but leaves its node linked, so tail, last and the next pointers of other
// entries stay valid. The node itself is freed with the whole list.
void config_unset(config_file_t* config, const char* key) {
  if (config == nullptr || key == nullptr) return;
  config_entry_list* entry = config_index_find(config->index, key);
  if (entry == nullptr) return;
  // Done before the texts are freed, because key may be the entry's own key text.
  config_index_remove(config->index, key);
  std::free(entry->key);
  std::free(entry->value);
  entry->key = nullptr;
  entry->value = nullptr;
  config->modified = true;
}

// Hands out the entry's own pointers, which a later set or unset can free. The walk follows the
// list and not the index, so it also meets entries emptied by config_unset, whose key and value
// are null.
bool config_get_entry_list_head(const config_file_t* config, struct config_entry* entry) {
  if (config == nullptr || entry == nullptr || config->entries == nullptr) return false;
  entry->key = config->entries->key;
  entry->value = config->entries->value;
  entry->next = config->entries->next;
  return true;
}

// The record is its own cursor: next is the only link to the list. At the end it keeps the last
// entry's data and the result is false.
bool config_get_entry_list_next(struct config_entry* entry) {
  if (entry == nullptr || entry->next == nullptr) return false;
  const config_entry_list* next = entry->next;
  entry->key = next->key;
  entry->value = next->value;
  entry->next = next->next;
  return true;
}
