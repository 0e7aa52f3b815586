#include "file-rules/follow_links.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace file_rules {

namespace {

// As many links as the system follows in one path before it reports a loop.
constexpr int kMostLinks = 40;

}  // namespace

int FollowLinks(const char* path, char* target, size_t size) {
  const size_t length = std::strlen(path);
  if (length >= size) {
    return ENAMETOOLONG;
  }
  std::memcpy(target, path, length + 1);
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (lstat(target, &status) != 0) {
      return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISLNK(status.st_mode)) {
      return 0;
    }
    char text[PATH_MAX];
    const ssize_t textLength = readlink(target, text, sizeof(text));
    if (textLength < 0) {
      return errno;
    }
    if (static_cast<size_t>(textLength) >= sizeof(text)) {
      return ENAMETOOLONG;
    }
    // A link's text names a path from the link's own folder unless it
    // starts at the root.
    const char* slash = std::strrchr(target, '/');
    const size_t folderLength =
        (textLength > 0 && text[0] == '/') || slash == nullptr ? 0 : static_cast<size_t>(slash - target) + 1;
    if (folderLength + static_cast<size_t>(textLength) >= size) {
      return ENAMETOOLONG;
    }
    std::memcpy(target + folderLength, text, static_cast<size_t>(textLength));
    target[folderLength + static_cast<size_t>(textLength)] = '\0';
  }
  return ELOOP;
}

bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
  char followed[PATH_MAX];
  const int reason = FollowLinks(path.c_str(), followed, sizeof(followed));
  if (reason != 0) {
    error = std::strerror(reason);
    return false;
  }
  target = followed;
  return true;
}

}  // namespace file_rules
