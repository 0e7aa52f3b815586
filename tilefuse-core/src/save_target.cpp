/*
 * Classifies what stands at a path with stat, which follows links, and words the reason an open
 * failed.
 */
#include "save_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

save_target_kind save_target_kind_of(const char* target) {
  struct stat status;
  // Only ENOENT counts as free, which includes a dangling link; a failure such as EACCES gives
  // SAVE_TARGET_OTHER, which save_file_write refuses.
  if (stat(target, &status) != 0) return errno == ENOENT ? SAVE_TARGET_NONE : SAVE_TARGET_OTHER;
  return S_ISREG(status.st_mode) ? SAVE_TARGET_FILE : SAVE_TARGET_OTHER;
}

const char* save_target_reason(const char* target, int error) {
  struct stat status;
  if (stat(target, &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (S_ISFIFO(status.st_mode)) return "is a FIFO";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "is a device";
    return "is not a regular file";
  }
  return error != 0 ? std::strerror(error) : "the file system refused it";
}
