/*
 * Joins directory, name and suffix texts into a bounded buffer and rewrites backslashes as
 * slashes. Each join first places dir in out, or keeps it there when both are the same buffer,
 * then appends the separator or delimiter and the remaining parts in order. Since appends work on
 * what out already holds, a cut part is simply followed by appends that find no room.
 */
#include <cstring>

#include "path_separator.h"
#include "paths/file_path.h"
#include "text/bounded_copy.h"

size_t fill_pathname_join(char* out, const char* dir, const char* name, size_t size) {
  if (out != dir) string_copy_bounded(out, dir, size);
  // An empty directory gets no separator, so "" and "x" give "x" and not the absolute "/x". size
  // is tested first because a buffer of no bytes must not be read.
  if (size > 0 && *out != '\0') append_separator(out, size);
  return string_append_bounded(out, name != nullptr ? name : "", size);
}

#if !GAME_SUPPORT_LEGACY
size_t fill_pathname_join_special(char* out, const char* dir, const char* name, size_t size) {
  return fill_pathname_join(out, dir, name, size);
}
#endif

size_t fill_pathname_join_special_ext(char* out, const char* dir, const char* name, const char* last,
                                      const char* extension, size_t size) {
  fill_pathname_join(out, dir, name, size);
  // A name that already ends in the separator gets no second one.
  append_separator(out, size);
  string_append_bounded(out, last, size);
  return string_append_bounded(out, extension, size);
}

size_t fill_pathname_join_delim(char* out, const char* dir, const char* name, char delimiter, size_t size) {
  if (out != dir) string_copy_bounded(out, dir, size);
  const char delimiter_text[2] = {delimiter, '\0'};
  // The delimiter is added whether or not dir ends with it, so "a|" with '|' becomes "a||". A null
  // name leaves the text ending in the delimiter.
  const size_t length = string_append_bounded(out, delimiter_text, size);
  return name != nullptr ? string_append_bounded(out, name, size) : length;
}

size_t fill_pathname_expand_special(char* out, const char* path, size_t size) {
  return string_copy_bounded(out, path, size);
}

size_t fill_pathname_abbreviate_special(char* out, const char* path, size_t size) {
  return string_copy_bounded(out, path, size);
}

void pathname_conform_slashes_to_os(char* path) {
  // Each replacement is one byte for one byte, so the length stays and no buffer size is needed.
  // path must be non-null and terminated.
  for (char* c = path; *c != '\0'; ++c) {
    if (*c == '\\') *c = '/';
  }
}

void pathname_make_slashes_portable(char* path) { pathname_conform_slashes_to_os(path); }
