// Text operations on file paths in caller-owned buffers; nothing here touches
// the file system. Every function that fills a buffer takes its size, cuts
// the result to it and always terminates it; the size_t results are the
// length the uncut result would have had (strlcpy-style), so a result >= size
// means the output was cut.
//
// The current variant accepts '/' and '\\' as separators: the last slash of a
// path is the later of its last '/' and its last '\\', and a separator that a
// function adds is of that kind ('/' when the path has none). The earlier
// variant (GAME_SUPPORT_LEGACY, the puzzle core's) knows only '/' and has a
// few functions of its own.
//
// The last component of a path is the text after its archive delimiter when
// it has one, else after its last slash, else the whole path.
#pragma once

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Internal work buffers of the path functions.
#define PATH_WORK_BUFFER_SIZE 4096

// ---- Splitting and testing -------------------------------------------------

// The last slash of path, or null.
const char* find_last_slash(const char* path);
// The '#' that follows an archive member path ("x.zip#member"), or null. The
// current variant takes the first '#' of the path that either has at least 5
// characters before it ending in ".zip", ".apk" or ".7z", or exactly 4 ending
// in ".7z" (ignoring case). The earlier variant looks only after the last '/'
// and counts the characters before the '#' from that '/'.
const char* path_get_archive_delim(const char* path);
// The last component, inside path.
const char* path_basename(const char* path);
// The text after the last slash, ignoring archive delimiters.
const char* path_basename_nocompression(const char* path);
// The text after the last '.' of the last component; "" when there is none
// or path is null or empty.
const char* path_get_extension(const char* path);
#if !GAME_SUPPORT_LEGACY
// The '.' that starts that extension, or null.
char* path_get_extension_mutable(const char* path);
#endif
// Cuts path in place at the last '.' of its last component and returns it;
// null when there is no '.' or path is null or empty.
char* path_remove_extension(char* path);
// The extension is zip, apk or 7z, ignoring case.
bool path_is_compressed_file(const char* path);
// path starts with '/'.
bool path_is_absolute(const char* path);
// Symbolic links are not resolved on this platform: returns null and leaves
// buf alone.
char* path_resolve_realpath(char* buf, size_t size, bool resolve_symlinks);

// ---- Building paths --------------------------------------------------------

// path with the extension of its last component cut, then replacement.
size_t fill_pathname(char* out, const char* path, const char* replacement, size_t size);
// Appends a separator unless path already ends with its last slash.
size_t fill_pathname_slash(char* path, size_t size);
// dir (in place) with a separator as fill_pathname_slash adds it, the last
// component of path, then replacement.
size_t fill_pathname_dir(char* dir, const char* path, const char* replacement, size_t size);
// The last component of path.
size_t fill_pathname_base(char* out, const char* path, size_t size);
// A path of at least 2 characters is cut right after its last slash, or
// becomes "./" when it has none; shorter paths stay.
void fill_pathname_basedir(char* out, const char* path, size_t size);
void path_basedir(char* path);
void path_basedir_wrapper(char* path);
// The name of the directory that holds the last entry of path ("b" for
// "/a/b/c", "a" for "/a/b/", whose last entry is b); false when there is
// none (the earlier variant also when no '/' is left once the last entry is
// cut).
bool fill_pathname_parent_dir_name(char* out, const char* path, size_t size);
// The parent directory: "/a/b/" and "/a/b" give "/a/", "/abc/" gives "/", "/"
// gives "", "ab" gives "./". path_parent_dir works in place on a path of
// length characters and returns the new length.
void fill_pathname_parent_dir(char* out, const char* path, size_t size);
size_t path_parent_dir(char* path, size_t length);
// path itself when absolute, else path appended to the directory of
// reference ("./" when the reference has no slash).
size_t fill_pathname_resolve_relative(char* out, const char* reference, const char* path, size_t size);
// path relative to the directory base: the common leading part up to its
// last '/' is dropped, "../" is added for every '/' in the rest of base, then
// the rest of path follows.
size_t path_relative_to(char* out, const char* path, const char* base, size_t size);
// path ('\\' read as '/') either made absolute against reference or made
// relative to it, whichever has fewer '/' (the relative form on a tie).
void fill_pathname_abbreviated_or_relative(char* out, const char* reference, const char* path, size_t size);
// dir, a separator unless dir is empty or already ends with its last slash,
// then name. out may be dir itself.
size_t fill_pathname_join(char* out, const char* dir, const char* name, size_t size);
#if !GAME_SUPPORT_LEGACY
// The same join, used by the built-in directory functions.
size_t fill_pathname_join_special(char* out, const char* dir, const char* name, size_t size);
#endif
// fill_pathname_join of dir and name, a separator as fill_pathname_slash adds
// it, then last and extension.
size_t fill_pathname_join_special_ext(char* out, const char* dir, const char* name, const char* last,
                                      const char* extension, size_t size);
// dir, delimiter, then name when given. out may be dir itself.
size_t fill_pathname_join_delim(char* out, const char* dir, const char* name, char delimiter, size_t size);
// Plain copies on this platform (no home or application folder shorthand).
size_t fill_pathname_expand_special(char* out, const char* path, size_t size);
size_t fill_pathname_abbreviate_special(char* out, const char* path, size_t size);
// Turn every '\\' into '/' in place.
void pathname_conform_slashes_to_os(char* path);
void pathname_make_slashes_portable(char* path);
// "Corefront-MMDD-HHMMSS" in local time, then extension.
size_t fill_dated_filename(char* out, const char* extension, size_t size);
// text, then "-YYMMDD-HHMMSS" in local time, then "." and extension when one
// is given and not empty.
size_t fill_str_dated_filename(char* out, const char* text, const char* extension, size_t size);

#if GAME_SUPPORT_LEGACY
// ---- Functions of the earlier variant only ---------------------------------

// path followed by text.
size_t fill_pathname_noext(char* out, const char* path, const char* text, size_t size);
// The last component with its extension cut.
size_t fill_pathname_base_noext(char* out, const char* path, size_t size);
// That, followed by extension.
size_t fill_pathname_base_ext(char* out, const char* path, const char* extension, size_t size);
// fill_pathname_basedir, then path_remove_extension of the result.
void fill_pathname_basedir_noext(char* out, const char* path, size_t size);
// fill_pathname_join, then text.
size_t fill_pathname_join_concat(char* out, const char* dir, const char* name, const char* text, size_t size);
// a, b and c concatenated.
size_t fill_pathname_join_concat_noext(char* out, const char* a, const char* b, const char* c, size_t size);
// fill_pathname_join, then the extension of the result's last component cut.
size_t fill_pathname_join_noext(char* out, const char* dir, const char* name, size_t size);
// fill_pathname_join_delim, then text.
size_t fill_pathname_join_delim_concat(char* out, const char* dir, const char* name, char delimiter,
                                       const char* text, size_t size);
// The last component with its extension cut; the _noext form cuts one more.
void fill_short_pathname_representation(char* out, const char* path, size_t size);
void fill_short_pathname_representation_noext(char* out, const char* path, size_t size);
// The number of '/' among the first 4096 characters of path.
int get_pathname_num_slashes(const char* path);
#else
// ---- Path list (current variant only) --------------------------------------

struct path_linked_list {
  char* path;
  struct path_linked_list* next;
};

// One empty node; null when memory runs out.
struct path_linked_list* path_linked_list_new(void);
// Stores a copy of path in head when head holds none, else appends a node
// with a copy at the tail. Returns the copy; null when memory runs out.
char* path_linked_list_add_path(struct path_linked_list* head, const char* path);
// Frees every node and its copy.
void path_linked_list_free(struct path_linked_list* head);
#endif

#ifdef __cplusplus
}
#endif
