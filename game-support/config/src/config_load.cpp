// Loading configurations from files and texts: lines, comments, includes
// and references.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config_internal.h"
#include "files/file_path_stat.h"
#include "files/file_stream.h"

namespace {

// The files being loaded, innermost first, and how many files one load has
// brought in through includes.
struct IncludeChain {
  const char* path;
  const IncludeChain* outer;
};

struct LoadContext {
  config_file_cb_t* callback;
  unsigned included_files;
};

bool is_blank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool is_printable(char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; }

char* skip_blanks(char* at) {
  while (is_blank(*at)) ++at;
  return at;
}

char* copy_span(const char* from, size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, from, length);
  copy[length] = '\0';
  return copy;
}

size_t printable_run(const char* at) {
  size_t length = 0;
  while (is_printable(at[length])) ++length;
  return length;
}

// The value at `at` after blanks: a quoted text up to the next double quote
// (or the end), else a run of printable characters. A new text, or null
// when memory runs out.
char* read_value(char* at) {
  at = skip_blanks(at);
  if (*at == '"') {
    ++at;
    const char* closing = std::strchr(at, '"');
    return copy_span(at, closing != nullptr ? static_cast<size_t>(closing - at) : std::strlen(at));
  }
  return copy_span(at, printable_run(at));
}

// Cuts the line at a '#' that is not inside the first quoted part.
void cut_comment(char* line) {
  char* hash = std::strchr(line, '#');
  if (hash == nullptr) return;
  const char* quote = std::strchr(line, '"');
  if (quote != nullptr && quote < hash) {
    const char* closing = std::strchr(quote + 1, '"');
    if (closing != nullptr && hash < closing) return;
  }
  *hash = '\0';
}

bool on_chain(const IncludeChain* chain, const char* path) {
  for (; chain != nullptr; chain = chain->outer) {
    if (chain->path != nullptr && std::strcmp(chain->path, path) == 0) return true;
  }
  return false;
}

bool load_file(config_file_t* config, const char* path, unsigned depth, LoadContext& context,
               const IncludeChain* outer);

// Enters entry into the index when its key is new there.
bool index_if_new(config_file_t* config, config_entry_list* entry, const LoadContext& context) {
  if (entry->key == nullptr || config_index_find(config->index, entry->key) != nullptr) return true;
  if (!config_index_put(config->index, entry->key, entry)) return false;
  if (context.callback != nullptr && context.callback->config_file_new_entry_cb != nullptr)
    context.callback->config_file_new_entry_cb(entry->key, entry->value);
  return true;
}

// Moves the entries of an included configuration behind the including
// one's, read-only; keys it does not have yet enter its index.
bool take_included_entries(config_file_t* config, config_file_t* included) {
  bool indexed = true;
  config_entry_list* entry = included->entries;
  included->entries = nullptr;
  included->tail = nullptr;
  while (entry != nullptr) {
    config_entry_list* next = entry->next;
    entry->next = nullptr;
    entry->readonly = true;
    config_list_append(config, entry);
    if (indexed && entry->key != nullptr && config_index_find(config->index, entry->key) == nullptr)
      indexed = config_index_put(config->index, entry->key, entry);
    entry = next;
  }
  return indexed;
}

// The file an include names: '~' stands for HOME, other paths are relative
// to the including file. False when it cannot be resolved.
bool resolve_include(const config_file_t* config, const char* written, char* resolved, size_t size) {
  if (written[0] == '~') {
    const char* home = std::getenv("HOME");
    return static_cast<size_t>(std::snprintf(resolved, size, "%s%s", home != nullptr ? home : "", written + 1)) < size;
  }
  if (config->path == nullptr) return false;
  return fill_pathname_resolve_relative(resolved, config->path, written, size) < size;
}

bool remember_include(config_file_t* config, const char* written) {
  auto* include = static_cast<config_include_list*>(std::calloc(1, sizeof(config_include_list)));
  if (include == nullptr || (include->path = strdup(written)) == nullptr) {
    std::free(include);
    return false;
  }
  config_include_list** end = &config->includes;
  while (*end != nullptr) end = &(*end)->next;
  *end = include;
  return true;
}

// "#include": loads the file unless it is too deep, already being loaded,
// one too many, or missing. False only when memory runs out.
bool include_file(config_file_t* config, const char* written, LoadContext& context, const IncludeChain* chain) {
  if (*written == '\0' || config->include_depth >= CONFIG_MAX_INCLUDE_DEPTH) return true;
  if (!remember_include(config, written)) return false;
  char resolved[PATH_WORK_BUFFER_SIZE];
  if (!resolve_include(config, written, resolved, sizeof(resolved)) || on_chain(chain, resolved) ||
      context.included_files >= CONFIG_MAX_INCLUDED_FILES)
    return true;
  ++context.included_files;
  config_file_t included;
  config_file_initialize(&included);
  bool ok = true;
  if (load_file(&included, resolved, config->include_depth + 1, context, chain))
    ok = take_included_entries(config, &included);
  config_file_deinitialize(&included);
  return ok;
}

// One line (cut up in place); false only when memory runs out.
bool parse_line(config_file_t* config, char* line, LoadContext& context, const IncludeChain* chain) {
  if (line[0] == '#') {
    const bool include = std::strncmp(line, "#include ", 9) == 0;
    if (!include && std::strncmp(line, "#reference ", 11) != 0) return true;
    char* value = read_value(line + (include ? 9 : 11));
    if (value == nullptr) return false;
    bool ok = true;
    if (include) {
      ok = include_file(config, value, context, chain);
    } else if (*value != '\0') {
      config_file_add_reference(config, value);
    }
    std::free(value);
    return ok;
  }
  cut_comment(line);
  char* at = skip_blanks(line);
  const size_t key_length = printable_run(at);
  if (key_length == 0) return true;
  char* after_key = skip_blanks(at + key_length);
  if (*after_key != '=') return true;
  char* key = copy_span(at, key_length);
  char* value = key != nullptr ? read_value(after_key + 1) : nullptr;
  config_entry_list* entry = value != nullptr ? config_entry_new(key, value) : nullptr;
  if (entry == nullptr) {
    if (value == nullptr) std::free(key);
    return false;
  }
  config_list_append(config, entry);
  return index_if_new(config, entry, context);
}

bool load_file(config_file_t* config, const char* path, unsigned depth, LoadContext& context,
               const IncludeChain* outer) {
  if (!config_file_begin(config, path, depth)) return false;
  file_stream* stream = filestream_open(path, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) return false;
  const IncludeChain chain{config->path, outer};
  bool ok = true;
  // A read that makes no progress ends the file too: a directory opens as a
  // stream whose reads give nothing and whose end never comes.
  int64_t position = filestream_tell(stream);
  while (ok && filestream_eof(stream) == 0 && !filestream_error(stream)) {
    char* line = filestream_getline(stream);
    ok = line != nullptr && (line[0] == '\0' || parse_line(config, line, context, &chain));
    std::free(line);
    const int64_t previous = position;
    position = filestream_tell(stream);
    if (position <= previous) break;
  }
  filestream_close(stream);
  return ok;
}

// Parses text line by line, cutting it at its line feeds.
bool parse_text(config_file_t* config, char* text, LoadContext& context) {
  const IncludeChain chain{config->path, nullptr};
  for (char* line = text; line != nullptr;) {
    char* feed = std::strchr(line, '\n');
    if (feed != nullptr) *feed = '\0';
    if (*line != '\0' && !parse_line(config, line, context, &chain)) return false;
    line = feed != nullptr ? feed + 1 : nullptr;
  }
  return true;
}

config_file_t* new_from_file(const char* path, config_file_cb_t* callback) {
  config_file_t* config = config_file_new_alloc();
  if (config == nullptr) return nullptr;
  LoadContext context{callback, 0};
  const bool ok = path == nullptr || *path == '\0' ? config_file_begin(config, nullptr, 0)
                                                   : load_file(config, path, 0, context, nullptr);
  if (ok) return config;
  config_file_free(config);
  return nullptr;
}

}  // namespace

config_file_t* config_file_new_with_callback(const char* path, config_file_cb_t* callback) {
  return new_from_file(path, callback);
}

config_file_t* config_file_new(const char* path) { return new_from_file(path, nullptr); }

config_file_t* config_file_new_from_string(char* text, const char* path) {
  config_file_t* config = config_file_new_alloc();
  if (config == nullptr) return nullptr;
  LoadContext context{nullptr, 0};
  if (config_file_begin(config, path, 0) && (text == nullptr || parse_text(config, text, context))) return config;
  config_file_free(config);
  return nullptr;
}

config_file_t* config_file_new_from_path_to_string(const char* path) {
  if (path == nullptr || !path_is_valid(path)) return nullptr;
  void* content = nullptr;
  int64_t length = 0;
  if (!filestream_read_file(path, &content, &length)) return nullptr;
  config_file_t* config = config_file_new_from_string(static_cast<char*>(content), path);
  std::free(content);
  return config;
}

bool config_append_file(config_file_t* config, const char* path) {
  if (config == nullptr || path == nullptr) return false;
  config_file_t appended;
  config_file_initialize(&appended);
  LoadContext context{nullptr, 0};
  bool ok = config_ensure_index(config) && load_file(&appended, path, 0, context, nullptr);
  if (ok && appended.entries != nullptr) {
    for (config_entry_list* entry = appended.entries; ok && entry != nullptr; entry = entry->next) {
      if (entry->key != nullptr) ok = config_index_put(config->index, entry->key, entry);
    }
    // Linked even when the index ran out of memory half-way, as it may
    // point at them already.
    appended.tail->next = config->entries;
    config->entries = appended.entries;
    if (config->tail == nullptr) config->tail = appended.tail;
    appended.entries = nullptr;
    appended.tail = nullptr;
  }
  config_file_deinitialize(&appended);
  return ok;
}
