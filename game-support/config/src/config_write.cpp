// Writing a configuration back: references, entries (optionally sorted by
// key) and includes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "config_internal.h"

namespace {

// Writes a configuration as text in a fixed order: references, then its own entries, then
// includes. The write call skips an unmodified configuration, picks stdout or a file, and leaves
// the text to the dump. When asked to sort, the dump reorders the live list itself, through a
// recursive merge sort that relinks entries without copying them. Only a complete write to a file
// clears the modified flag.
constexpr size_t kWriteBufferSize = 16384;

// Keys ignoring case, a missing key first.
int compare_keys(const config_entry_list* a, const config_entry_list* b) {
  // A missing key against a present one gives 0 - 1 = -1, and two missing keys give 0, so
  // strcasecmp never gets a null.
  if (a->key == nullptr || b->key == nullptr) return (a->key != nullptr) - (b->key != nullptr);
  return strcasecmp(a->key, b->key);
}

// Merges two sorted lists; on equal keys the entry of the second comes
// first.
config_entry_list* merge(config_entry_list* first, config_entry_list* second) {
  config_entry_list head{};
  config_entry_list* end = &head;
  while (first != nullptr && second != nullptr) {
    config_entry_list** taken = compare_keys(first, second) < 0 ? &first : &second;
    end->next = *taken;
    end = *taken;
    *taken = (*taken)->next;
  }
  end->next = first != nullptr ? first : second;
  return head.next;
}

// `count` must be the list's true length, since the cut is found by walking. Five entries split
// into two and three; a count below 2 also covers the empty list.
config_entry_list* merge_sort(config_entry_list* list, size_t count) {
  if (count < 2) return list;
  const size_t first_count = count / 2;
  config_entry_list* before_second = list;
  for (size_t i = 1; i < first_count; ++i) before_second = before_second->next;
  config_entry_list* second = before_second->next;
  before_second->next = nullptr;
  return merge(merge_sort(list, first_count), merge_sort(second, count - first_count));
}

void sort_entries(config_file_t* config) {
  size_t count = 0;
  for (const config_entry_list* entry = config->entries; entry != nullptr; entry = entry->next) ++count;
  config->entries = merge_sort(config->entries, count);
  // The old tail may now sit mid-list, so it is found again from the new head.
  config->tail = config->entries;
  while (config->tail != nullptr && config->tail->next != nullptr) config->tail = config->tail->next;
}

}  // namespace

void config_file_dump(config_file_t* config, FILE* file, bool sort) {
  if (config == nullptr || file == nullptr) return;
  for (const path_linked_list* reference = config->references; reference != nullptr; reference = reference->next) {
    if (reference->path == nullptr) continue;
    char portable[PATH_WORK_BUFFER_SIZE];
    // The slashes are changed in place, so this works on a copy and the stored path stays as it
    // is.
    std::snprintf(portable, sizeof(portable), "%s", reference->path);
    pathname_make_slashes_portable(portable);
    std::fprintf(file, "#reference \"%s\"\n", portable);
  }
  if (sort) sort_entries(config);
  for (const config_entry_list* entry = config->entries; entry != nullptr; entry = entry->next) {
    // Read-only entries came from an included file and return through its #include line. An entry
    // without a key has been unset.
    if (!entry->readonly && entry->key != nullptr) std::fprintf(file, "%s = \"%s\"\n", entry->key, entry->value);
  }
  for (const config_include_list* include = config->includes; include != nullptr; include = include->next)
    std::fprintf(file, "#include \"%s\"\n", include->path);
}

bool config_file_write(config_file_t* config, const char* path, bool sort) {
  if (config == nullptr) return false;
  if (!config->modified) return true;
  if (path == nullptr || *path == '\0') {
    config_file_dump(config, stdout, sort);
    return true;
  }
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  char* buffer = static_cast<char*>(std::malloc(kWriteBufferSize));
  // setvbuf must come before any output. The stream uses the buffer until fclose, so it is freed
  // only after that; without one, the stream keeps its default buffering.
  if (buffer != nullptr) std::setvbuf(file, buffer, _IOFBF, kWriteBufferSize);
  config_file_dump(config, file, sort);
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  const bool closed = std::fclose(file) == 0;
  std::free(buffer);
  if (!written || !closed) return false;
  config->modified = false;
  return true;
}
