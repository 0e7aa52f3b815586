/*
 * Answers questions about paths and creates folders through two replaceable function pointers,
 * which all callers in the process share.
 */
#include <cstdlib>
#include <cstring>

#include "files/file_path_stat.h"
#include "files/vfs_implementation.h"
#include "paths/file_path.h"

namespace {

retro_vfs_stat_t g_stat = retro_vfs_stat_impl;
retro_vfs_mkdir_t g_mkdir = retro_vfs_mkdir_impl;

}  // namespace

void path_vfs_init(const struct retro_vfs_interface_info* info) {
  g_stat = retro_vfs_stat_impl;
  g_mkdir = retro_vfs_mkdir_impl;
  if (info == nullptr || info->required_interface_version <= 2 || info->iface == nullptr) return;
  if (info->iface->stat != nullptr) g_stat = info->iface->stat;
  if (info->iface->mkdir != nullptr) g_mkdir = info->iface->mkdir;
}

int path_stat(const char* path) { return g_stat(path, nullptr); }

bool path_is_valid(const char* path) { return (path_stat(path) & RETRO_VFS_STAT_IS_VALID) != 0; }

bool path_is_directory(const char* path) { return (path_stat(path) & RETRO_VFS_STAT_IS_DIRECTORY) != 0; }

bool path_is_character_special(const char* path) {
  return (path_stat(path) & RETRO_VFS_STAT_IS_CHARACTER_SPECIAL) != 0;
}

int32_t path_get_size(const char* path) {
  int32_t size = 0;
  // An empty file gives 0 and a missing one -1, so the stat bits decide, not the size.
  return g_stat(path, &size) != 0 ? size : -1;
}

// Recurses up to the nearest existing parent and creates folders on the way back: for /a/b/c with
// only /a present, b is made before c.
bool path_mkdir(const char* dir) {
  if (dir == nullptr || *dir == '\0') return false;
  char* parent = strdup(dir);
  if (parent == nullptr) return false;
  path_parent_dir(parent, strlen(parent));
  bool made = false;
  // A path that is its own parent would recurse forever without the comparison.
  if (*parent != '\0' && strcmp(parent, dir) != 0 && (path_is_directory(parent) || path_mkdir(parent))) {
    const int result = g_mkdir(dir);
    // -2 says only that the name is taken, perhaps by a plain file, hence the second look.
    made = result == 0 || (result == -2 && path_is_directory(dir));
  }
  free(parent);
  return made;
}

bool is_path_accessible_using_standard_io(const char*) { return true; }
