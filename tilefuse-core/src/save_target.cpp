#include "save_target.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// As many links as the system follows in one path before it reports a loop.
constexpr int kMostSaveLinks = 40;

}  // namespace

bool save_target_follow(const char* path, char* target, size_t size) {
  const size_t length = std::strlen(path);
  if (length >= size) return false;
  std::memcpy(target, path, length + 1);
  for (int links = 0; links <= kMostSaveLinks; ++links) {
    struct stat status;
    if (lstat(target, &status) != 0) return errno == ENOENT;
    if (!S_ISLNK(status.st_mode)) return true;
    char text[PATH_MAX];
    const ssize_t text_length = readlink(target, text, sizeof(text));
    if (text_length <= 0 || static_cast<size_t>(text_length) >= sizeof(text)) return false;
    const char* slash = std::strrchr(target, '/');
    const size_t folder_length = text[0] == '/' || slash == nullptr ? 0 : static_cast<size_t>(slash - target) + 1;
    if (folder_length + static_cast<size_t>(text_length) >= size) return false;
    std::memcpy(target + folder_length, text, static_cast<size_t>(text_length));
    target[folder_length + static_cast<size_t>(text_length)] = '\0';
  }
  return false;
}

save_target_kind save_target_kind_of(const char* target) {
  struct stat status;
  if (stat(target, &status) != 0) return errno == ENOENT ? SAVE_TARGET_NONE : SAVE_TARGET_OTHER;
  return S_ISREG(status.st_mode) ? SAVE_TARGET_FILE : SAVE_TARGET_OTHER;
}
