#include "SameFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "FollowLinks.h"

namespace mivu::tools {

namespace {

FileIdentity IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? FileIdentity{true, status.st_dev, status.st_ino, {}} : FileIdentity{};
  }
  std::string target;
  std::string ignored;
  if (errno != ENOENT || !FollowLinks(path, target, ignored)) {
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
  return InputFiles(inputs).ReplacedBy(output);
}

InputFiles::InputFiles(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (!input.empty()) {
      m_inputs.emplace_back(input, IdentityOf(input));
    }
  }
}

std::string InputFiles::ReplacedBy(const std::string& output) const {
  const FileIdentity identity = IdentityOf(output);
  if (!identity.known) {
    return {};
  }
  for (const auto& [input, inputIdentity] : m_inputs) {
    if (inputIdentity == identity) {
      return input;
    }
  }
  return {};
}

}  // namespace mivu::tools
