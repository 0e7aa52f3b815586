/*
 * Answers what a path is and creates folders, turning system results into the interface's codes. A
 * path that can't be examined gives 0, without the valid bit.
 */
#include <sys/stat.h>

#include <cerrno>

#include "files/vfs_implementation.h"

int retro_vfs_stat_impl(const char* path, int32_t* size) {
  if (path == nullptr || *path == '\0') return 0;
  struct stat status;
  if (stat(path, &status) != 0) return 0;
  if (size != nullptr) *size = static_cast<int32_t>(status.st_size);
  if (S_ISCHR(status.st_mode)) return RETRO_VFS_STAT_IS_VALID | RETRO_VFS_STAT_IS_CHARACTER_SPECIAL;
  if (S_ISDIR(status.st_mode)) return RETRO_VFS_STAT_IS_VALID | RETRO_VFS_STAT_IS_DIRECTORY;
  return RETRO_VFS_STAT_IS_VALID;
}

int retro_vfs_mkdir_impl(const char* dir) {
  if (dir == nullptr || *dir == '\0') return -1;
  if (mkdir(dir, 0750) == 0) return 0;
  // An existing entry gets its own code, so callers can tell it from a real failure.
  return errno == EEXIST ? -2 : -1;
}
