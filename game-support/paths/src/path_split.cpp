/*
 * Finds the parts of a path by pointing into the caller's text instead of copying it. The searches
 * for the last slash and the archive delimiter determine the basename, the basename limits where
 * an extension dot may lie, and the extension functions read or cut at that dot. The build variant
 * decides whether a backslash is a slash and where the delimiter search starts, so a change in
 * those two searches reaches the rest.
 */
#include <strings.h>

#include <cstring>

#include "path_separator.h"
#include "paths/file_path.h"
#include "text/bounded_copy.h"
#include "text/string_util.h"

const char* find_last_slash(const char* path) {
  if (path == nullptr) return nullptr;
  const char* slash = strrchr(path, '/');
#if !GAME_SUPPORT_LEGACY
  const char* backslash = strrchr(path, '\\');
  // The later of the two separators wins, so in "/a\b" it is the backslash.
  if (backslash != nullptr && (slash == nullptr || backslash > slash)) slash = backslash;
#endif
  return slash;
}

namespace {

bool EndsWith(const char* lowered, size_t length, const char* suffix) {
  const size_t suffix_length = strlen(suffix);
  // The length test comes first, because a longer suffix would make the comparison start before
  // the text.
  return length >= suffix_length && memcmp(lowered + length - suffix_length, suffix, suffix_length) == 0;
}

// Whether the '#' at hash, with before characters counted before it, ends an
// archive path.
bool IsArchiveDelimiter(const char* hash, size_t before) {
  // Room for four characters and a terminator. Lower-casing this copy lets ".ZIP" match without
  // changing the path.
  char tail[5] = {};
  const size_t tail_length = before < 4 ? before : 4;
  memcpy(tail, hash - tail_length, tail_length);
  string_to_lower(tail);
  // At least one character must precede the suffix: ".zip#a" counts only 4 before the '#' and
  // fails, while "a.7z#x" also counts 4 but passes the separate test below.
  if (before >= 5) return EndsWith(tail, tail_length, ".zip") || EndsWith(tail, tail_length, ".apk") ||
                          EndsWith(tail, tail_length, ".7z");
  return before == 4 && EndsWith(tail, tail_length, ".7z");
}

}  // namespace

const char* path_get_archive_delim(const char* path) {
  if (path == nullptr) return nullptr;
#if GAME_SUPPORT_LEGACY
  const char* slash = strrchr(path, '/');
  // Starting at the last slash ignores a '#' in a directory part, so "a.zip#b/c.bin" has no
  // delimiter here. The slash itself counts as a character before the '#'.
  const char* start = slash != nullptr ? slash : path;
#else
  const char* start = path;
#endif
  // A '#' that ends no archive name is passed over: in "x#a.zip#b" the one at 1 fails and the one
  // at 7 is returned.
  for (const char* hash = strchr(start, '#'); hash != nullptr; hash = strchr(hash + 1, '#')) {
    if (IsArchiveDelimiter(hash, static_cast<size_t>(hash - start))) return hash;
  }
  return nullptr;
}

const char* path_basename(const char* path) {
  if (path == nullptr) return nullptr;
  // The delimiter takes precedence over slashes, so "/r/a.zip#b.bin" gives "b.bin". Where the
  // search covers the whole path, "a.zip#b/c.bin" gives "b/c.bin", slash included.
  if (const char* delim = path_get_archive_delim(path)) return delim + 1;
  return path_basename_nocompression(path);
}

const char* path_basename_nocompression(const char* path) {
  if (path == nullptr) return nullptr;
  const char* slash = find_last_slash(path);
  return slash != nullptr ? slash + 1 : path;
}

namespace {

char* ExtensionDot(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  // Searching only the basename keeps the dot of "/a.b/c" from counting. The result points into
  // path, so a caller that writes through it needs writable text.
  return const_cast<char*>(strrchr(path_basename(path), '.'));
}

}  // namespace

const char* path_get_extension(const char* path) {
  const char* dot = ExtensionDot(path);
  // The empty text instead of null lets path_is_compressed_file compare the result without a
  // check.
  return dot != nullptr ? dot + 1 : "";
}

#if !GAME_SUPPORT_LEGACY
char* path_get_extension_mutable(const char* path) { return ExtensionDot(path); }
#endif

char* path_remove_extension(char* path) {
  char* dot = ExtensionDot(path);
  // Null tells the caller that nothing was removed. Otherwise one extension goes, so "c.tar.gz"
  // becomes "c.tar".
  if (dot == nullptr) return nullptr;
  *dot = '\0';
  return path;
}

bool path_is_compressed_file(const char* path) {
  const char* extension = path_get_extension(path);
  // For a path into an archive this judges the member: "a.zip#b.bin" has the extension "bin" and
  // gives false.
  return strcasecmp(extension, "zip") == 0 || strcasecmp(extension, "apk") == 0 || strcasecmp(extension, "7z") == 0;
}

bool path_is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

char* path_resolve_realpath(char*, size_t, bool) { return nullptr; }

size_t append_separator(char* path, size_t size) {
  const size_t length = strnlen(path, size);
  const char* last = find_last_slash(path);
  if (last != nullptr && last == path + length - 1) return length;
  // Repeating the last slash found keeps a path in its own style: "a\b" gets a backslash where
  // that counts as a slash, and '/' otherwise.
  const char separator[2] = {last != nullptr ? *last : '/', '\0'};
  return string_append_bounded(path, separator, size);
}
