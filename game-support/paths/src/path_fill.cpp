/*
 * Builds base, parent and renamed paths in buffers the caller supplies. Text is removed by writing
 * a terminator at a slash or at the extension's dot, and added by bounded copies and appends that
 * hold the result to size. The functions that need scratch text cut a local copy, while the
 * directory functions cut the caller's text in place; their two-buffer forms first copy path into
 * out and then run that same cut.
 */
#include <cstring>

#include "path_separator.h"
#include "paths/file_path.h"
#include "text/bounded_copy.h"

size_t fill_pathname(char* out, const char* path, const char* replacement, size_t size) {
  char work[PATH_WORK_BUFFER_SIZE];
  // The extension is cut from a copy, so path stays intact: "/a/b.txt" with ".bak" becomes "/a/b"
  // in work and "/a/b.bak" in out.
  string_copy_bounded(work, path, sizeof work);
  path_remove_extension(work);
  string_copy_bounded(out, work, size);
  return string_append_bounded(out, replacement, size);
}

size_t fill_pathname_slash(char* path, size_t size) { return append_separator(path, size); }

size_t fill_pathname_dir(char* dir, const char* path, const char* replacement, size_t size) {
  // dir is input as well as output and must hold terminated text: "/d" with "/x/y.bin" and ".srm"
  // grows to "/d/y.bin.srm".
  append_separator(dir, size);
  string_append_bounded(dir, path_basename(path), size);
  return string_append_bounded(dir, replacement, size);
}

size_t fill_pathname_base(char* out, const char* path, size_t size) {
  const char* base = path_basename(path);
  // The basename is null only for a null path, which then empties out.
  return string_copy_bounded(out, base != nullptr ? base : "", size);
}

void path_basedir(char* path) {
  // A text of two or more characters owns at least three bytes, so writing "./" with its
  // terminator fits below without knowing the buffer size. Shorter texts stay as they are.
  if (path == nullptr || strlen(path) < 2) return;
  char* last = const_cast<char*>(find_last_slash(path));
  if (last != nullptr)
    last[1] = '\0';
  else
    memcpy(path, "./", 3);
}

void path_basedir_wrapper(char* path) { path_basedir(path); }

void fill_pathname_basedir(char* out, const char* path, size_t size) {
  // In-place use skips the copy, whose source and destination would otherwise be the same buffer.
  if (out != path) string_copy_bounded(out, path, size);
  path_basedir(out);
}

bool fill_pathname_parent_dir_name(char* out, const char* path, size_t size) {
  char work[PATH_WORK_BUFFER_SIZE];
  string_copy_bounded(work, path, sizeof work);
  char* last = const_cast<char*>(find_last_slash(work));
  // A trailing slash would make the last part empty, so it is dropped first: "/a/b/" becomes
  // "/a/b", and the parent name is then "a".
  if (last != nullptr && last[1] == '\0') {
    *last = '\0';
    last = const_cast<char*>(find_last_slash(work));
  }
  if (last != nullptr) *last = '\0';

  const char* slash = find_last_slash(work);
#if GAME_SUPPORT_LEGACY
  // "a/b" has been cut to "a" here. This variant wants a slash before the name and refuses it,
  // while the other one yields "a".
  if (slash == nullptr) return false;
#endif
  // The name is what follows the last slash left, or the whole copy when no
  // slash is left; a slash of either kind is never part of it.
  const char* name = slash != nullptr ? slash + 1 : work;
  // "/a" has been cut to an empty text, so there is no parent name and out is left unwritten.
  if (*name == '\0') return false;
  string_copy_bounded(out, name, size);
  return true;
}

size_t path_parent_dir(char* path, size_t length) {
  if (path == nullptr) return 0;
  // length must be the text's own length. The slash is dropped so that "/a/b/" leads to "/a/" and
  // not back to itself.
  if (length > 0 && path[length - 1] == '/') {
    path[--length] = '\0';
    if (path[0] == '/' && find_last_slash(path) == nullptr) {
      path[0] = '\0';
      return 0;
    }
  }
  // "/" arrives here emptied, with length 0, and a single character such as "a" is returned
  // unchanged. Beyond this point three bytes are available for "./".
  if (length < 2) return length;
  char* last = const_cast<char*>(find_last_slash(path));
  if (last == nullptr) {
    memcpy(path, "./", 3);
    return 2;
  }
  last[1] = '\0';
  // The kept slash counts: "/a/b/c" is cut to "/a/b/" and gives 5.
  return static_cast<size_t>(last + 1 - path);
}

void fill_pathname_parent_dir(char* out, const char* path, size_t size) {
  if (out != path) string_copy_bounded(out, path, size);
  path_parent_dir(out, strnlen(out, size));
}
