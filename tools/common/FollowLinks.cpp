#include "FollowLinks.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mivu::tools {

namespace {

// As many links as the system follows in one path before it reports a loop.
constexpr int kMostLinks = 40;

// A link's text, which names a path from the link's own folder unless it
// starts at the root.
std::string BesideLink(const std::string& link, const std::string& text) {
  if (!text.empty() && text.front() == '/') {
    return text;
  }
  const size_t slash = link.rfind('/');
  return slash == std::string::npos ? text : link.substr(0, slash + 1) + text;
}

}  // namespace

bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
  target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) {
      if (errno == ENOENT) {
        return true;
      }
      error = std::strerror(errno);
      return false;
    }
    if (!S_ISLNK(status.st_mode)) {
      return true;
    }
    char text[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), text, sizeof(text));
    if (length < 0 || static_cast<size_t>(length) >= sizeof(text)) {
      error = std::strerror(length < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    target = BesideLink(target, std::string(text, static_cast<size_t>(length)));
  }
  error = std::strerror(ELOOP);
  return false;
}

}  // namespace mivu::tools
