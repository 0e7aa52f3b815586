#include "SameFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "file-rules/follow_links.h"

namespace mivu::tools {

namespace {

// A regular file by its device and inode, or a name not yet taken by its
// folder's device and inode and the name.
struct FileIdentity {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;

  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? FileIdentity{true, status.st_dev, status.st_ino, {}} : FileIdentity{};
  }
  std::string target;
  std::string ignored;
  if (errno != ENOENT || !file_rules::FollowLinks(path, target, ignored)) {
    return {};
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || stat(folder.c_str(), &status) != 0 ||
      !S_ISDIR(status.st_mode)) {
    return {};
  }
  return {true, status.st_dev, status.st_ino, std::move(name)};
}

}  // namespace

bool WouldReplace(const std::string& output, const std::string& other) {
  const FileIdentity identity = IdentityOf(output);
  return identity.known && identity == IdentityOf(other);
}

std::string ReplacedInput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (!input.empty() && WouldReplace(output, input)) {
      return input;
    }
  }
  return {};
}

}  // namespace mivu::tools
