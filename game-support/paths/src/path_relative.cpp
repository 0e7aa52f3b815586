/*
 * Turns relative paths into ones based on a reference, and paths into ones relative to a base.
 * Both directions work on slash-terminated directory prefixes, and the last function runs one
 * after the other and keeps the result with fewer slashes. Results are assembled from local
 * buffers, which also cut overlong text to PATH_WORK_BUFFER_SIZE.
 */
#include <cstring>

#include "path_separator.h"
#include "paths/file_path.h"
#include "text/bounded_copy.h"

namespace {

// The directory of reference with its slash: cut right after the last slash,
// "./" when there is none (a one-character reference too), "" when empty.
void ReferenceDirectory(char* work, const char* reference, size_t size) {
  string_copy_bounded(work, reference, size);
  // An empty reference adds no prefix, so "d" resolves to "d" and not "./d".
  if (*work == '\0') return;
  char* last = const_cast<char*>(find_last_slash(work));
  if (last != nullptr)
    last[1] = '\0';
  else
    string_copy_bounded(work, "./", size);
}

size_t CountSlashes(const char* text) {
  size_t count = 0;
  for (; *text != '\0'; ++text) {
    if (*text == '/') ++count;
  }
  return count;
}

}  // namespace

size_t fill_pathname_resolve_relative(char* out, const char* reference, const char* path, size_t size) {
  // An absolute path needs no reference and is only copied.
  if (path_is_absolute(path)) return string_copy_bounded(out, path, size);
  char directory[PATH_WORK_BUFFER_SIZE];
  char relative[PATH_WORK_BUFFER_SIZE];
  // Both inputs are copied before out is written, so out may share a buffer with either of them
  // here. "/a/b" and "d/e" give "/a/" and then "/a/d/e".
  ReferenceDirectory(directory, reference, sizeof directory);
  string_copy_bounded(relative, path, sizeof relative);
  string_copy_bounded(out, directory, size);
  return string_append_bounded(out, relative, size);
}

size_t path_relative_to(char* out, const char* path, const char* base, size_t size) {
  size_t common = 0;
  // common moves only past a slash, so a partly equal name isn't shared: "/a/bc" and "/a/bd" have
  // just "/a/" in common. Equality with a non-zero path byte also stops the scan at the end of
  // base.
  for (size_t i = 0; path[i] != '\0' && path[i] == base[i]; ++i) {
    if (path[i] == '/') common = i + 1;
  }
  // Built apart from out, which may be path or base itself.
  char work[PATH_WORK_BUFFER_SIZE] = "";
  // Each slash left in base is one directory to climb: for "/a/b/c" and "/a/x/" the rest "x/"
  // gives one "../", then "b/c" follows. base should end in a slash, since a last part without one
  // isn't counted.
  for (size_t ups = CountSlashes(base + common); ups > 0; --ups) string_append_bounded(work, "../", sizeof work);
  string_append_bounded(work, path + common, sizeof work);
  return string_copy_bounded(out, work, size);
}

void fill_pathname_abbreviated_or_relative(char* out, const char* reference, const char* path, size_t size) {
  char reference_copy[PATH_WORK_BUFFER_SIZE];
  char path_copy[PATH_WORK_BUFFER_SIZE];
  string_copy_bounded(reference_copy, reference, sizeof reference_copy);
  string_copy_bounded(path_copy, path, sizeof path_copy);
  // The steps below compare and count '/' only, so backslashes must be converted first, on copies
  // that leave the caller's texts alone.
  pathname_conform_slashes_to_os(reference_copy);
  pathname_conform_slashes_to_os(path_copy);

  char absolute[PATH_WORK_BUFFER_SIZE];
  fill_pathname_resolve_relative(absolute, reference_copy, path_copy, sizeof absolute);
  char relative[PATH_WORK_BUFFER_SIZE];
  path_relative_to(relative, absolute, reference_copy, sizeof relative);
  // For "/a/b/", "/x/y" has two slashes against three in "../../x/y", so the absolute form wins.
  // On a tie the relative form is taken.
  string_copy_bounded(out, CountSlashes(absolute) < CountSlashes(relative) ? absolute : relative, size);
}
