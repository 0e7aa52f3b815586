#pragma once

// Host file access: the file handle and the free file functions. Every
// function may be called from any thread.

#include <string>

#include "mivu/c-api/filesystem.h"
#include "mivu/vfs/File.h"

namespace mivu::vfs {

bool FileExists(const std::string& path, bool useCache = false);
// Fills `status` (zero it first); false when the path is unknown.
bool StatFile(const std::string& path, STAT_STRUCTURE& status);
bool RemoveFile(const std::string& path);
// Renames a file; an existing target is replaced.
bool RenameFile(const std::string& oldPath, const std::string& newPath);
bool DirectoryExists(const std::string& path);
// Creates a folder with its missing parents.
bool MakeDirectory(const std::string& path);

// The folder part of `path` up to and including its last "/" or backslash
// (empty when it has none), followed by the host URL options from the last
// "|" on, when there are any: "a/b/c.txt|k=v" gives "a/b/|k=v".
std::string GetDirectoryName(const std::string& path);

}  // namespace mivu::vfs
