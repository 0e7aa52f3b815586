/*
 * Reduces a path to the identity of the file a write there would replace, so that paths compare by
 * value. FileReplacedBy reads that identity from the disk. WouldReplace compares two at once,
 * while InputFiles keeps those of the inputs from its construction and searches them in order.
 */
#include "SameFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "file-rules/follow_links.h"

namespace mivu::tools {

ReplacedFile FileReplacedBy(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? ReplacedFile{true, status.st_dev, status.st_ino, {}} : ReplacedFile{};
  }
  std::string target;
  std::string ignored;
  // errno is still stat's here: only ENOENT, from a missing file or a dangling link, goes on to
  // the name.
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
  // The folder's identity plus the name: while nothing stands there, out and ./out agree.
  return {true, status.st_dev, status.st_ino, std::move(name)};
}

bool WouldReplace(const std::string& output, const std::string& other) {
  const ReplacedFile replaced = FileReplacedBy(output);
  // Two unknown results compare equal, so known is tested first.
  return replaced.known && replaced == FileReplacedBy(other);
}

InputFiles::InputFiles(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (!input.empty()) {
      m_inputs.emplace_back(input, FileReplacedBy(input));
    }
  }
}

std::string InputFiles::ReplacedBy(const std::string& output) const { return ReplacedBy(FileReplacedBy(output)); }

std::string InputFiles::ReplacedBy(const ReplacedFile& replaced) const {
  if (!replaced.known) {
    return {};
  }
  for (const auto& [input, inputFile] : m_inputs) {
    if (inputFile == replaced) {
      return input;
    }
  }
  return {};
}

}  // namespace mivu::tools
