// Functions only the earlier variant has.
#include <cstring>

#include "paths/file_path.h"
#include "text/bounded_copy.h"

// The extension of path stays and text goes behind it: "/a/b.txt" with ".srm" gives
// "/a/b.txt.srm".
size_t fill_pathname_noext(char* out, const char* path, const char* text, size_t size) {
  string_copy_bounded(out, path, size);
  return string_append_bounded(out, text, size);
}

// out is read back as terminated text, so size must be above 0. The result is the length left in
// out, 3 for "/a/b.c.d" cut to "b.c", and therefore doesn't reveal that the buffer was too small.
size_t fill_pathname_base_noext(char* out, const char* path, size_t size) {
  fill_pathname_base(out, path, size);
  path_remove_extension(out);
  return strlen(out);
}

size_t fill_pathname_base_ext(char* out, const char* path, const char* extension, size_t size) {
  fill_pathname_base_noext(out, path, size);
  // No dot is inserted, so extension brings its own: ".e" turns "b.c" into "b.c.e".
  return string_append_bounded(out, extension, size);
}

void fill_pathname_basedir_noext(char* out, const char* path, size_t size) {
  fill_pathname_basedir(out, path, size);
  // The dot is looked for behind the last slash only, so "/a.b/c" ends as "/a.b/" with the
  // directory's dot intact.
  path_remove_extension(out);
}

size_t fill_pathname_join_concat(char* out, const char* dir, const char* name, const char* text, size_t size) {
  fill_pathname_join(out, dir, name, size);
  return string_append_bounded(out, text, size);
}

// The three texts are set side by side without a separator: "a", "b" and "c" give "abc".
size_t fill_pathname_join_concat_noext(char* out, const char* a, const char* b, const char* c, size_t size) {
  string_copy_bounded(out, a, size);
  string_append_bounded(out, b, size);
  return string_append_bounded(out, c, size);
}

size_t fill_pathname_join_noext(char* out, const char* dir, const char* name, size_t size) {
  fill_pathname_join(out, dir, name, size);
  // Runs on the joined text, so "/d" and "f.txt" end as "/d/f", and an extension lost to the size
  // cut can't be removed.
  path_remove_extension(out);
  return strlen(out);
}

size_t fill_pathname_join_delim_concat(char* out, const char* dir, const char* name, char delimiter,
                                       const char* text, size_t size) {
  fill_pathname_join_delim(out, dir, name, delimiter, size);
  return string_append_bounded(out, text, size);
}

void fill_short_pathname_representation(char* out, const char* path, size_t size) {
  // The empty replacement makes this a plain removal of the last extension: "/a/b.tar.gz" gives
  // "b.tar".
  fill_pathname(out, path_basename(path), "", size);
}

void fill_short_pathname_representation_noext(char* out, const char* path, size_t size) {
  fill_short_pathname_representation(out, path, size);
  // This is the second extension removed, so "/a/b.tar.gz" ends as "b".
  path_remove_extension(out);
}

int get_pathname_num_slashes(const char* path) {
  int count = 0;
  // The index is tested before the byte is read, which ends the scan after PATH_WORK_BUFFER_SIZE
  // bytes; slashes beyond that aren't counted.
  for (size_t i = 0; i < PATH_WORK_BUFFER_SIZE && path[i] != '\0'; ++i) {
    if (path[i] == '/') ++count;
  }
  return count;
}
