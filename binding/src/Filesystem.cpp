/*
 * Passes file and folder requests straight to the host's filesystem table and returns its answers
 * unchanged. Only GetDirectoryName works on the text alone, without asking the host.
 */
#include "mivu/Filesystem.h"

#include "HostAccess.h"

namespace mivu::vfs {

using addon::detail::Host;
using addon::detail::HostHandle;
using addon::detail::HostFiles;

bool FileExists(const std::string& path, bool useCache) {
  return HostFiles().file_exists(HostHandle(), path.c_str(), useCache);
}

bool StatFile(const std::string& path, STAT_STRUCTURE& status) {
  return HostFiles().stat_file(HostHandle(), path.c_str(), &status);
}

bool RemoveFile(const std::string& path) { return HostFiles().delete_file(HostHandle(), path.c_str()); }

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  return HostFiles().rename_file(HostHandle(), oldPath.c_str(), newPath.c_str());
}

bool DirectoryExists(const std::string& path) { return HostFiles().directory_exists(HostHandle(), path.c_str()); }

bool MakeDirectory(const std::string& path) { return HostFiles().create_directory(HostHandle(), path.c_str()); }

std::string GetDirectoryName(const std::string& path) {
  // Host URL options ("|name=value&...") may hold slashes of their own, so
  // the folder is looked for only in front of them.
  const size_t optionsStart = path.rfind('|');
  // Without a '|', optionsStart is npos and substr takes the whole path.
  const std::string location = path.substr(0, optionsStart);
  const size_t separator = location.find_last_of("/\\");
  // A bare file name has no folder, so the result is empty and its options are dropped too.
  if (separator == std::string::npos) {
    return {};
  }
  std::string folder = location.substr(0, separator + 1);
  if (optionsStart != std::string::npos) {
    folder += path.substr(optionsStart);
  }
  return folder;
}

}  // namespace mivu::vfs
