/*
 * Runs a front end's libretro VFS table through a fixed script of calls in one directory and
 * returns the name of the first step whose result differs from the expected one. CheckVfs starts
 * with the file calls, renames the file they leave behind, runs the directory calls on it from
 * version 3 on, and removes it last. The steps build on each other: the 9 bytes written are cut to
 * 5 by truncate, and the later stat expects that size.
 */
#include "vfs_check.h"

#include <cstring>

namespace retro_test_core {
namespace {

std::string CheckFileCalls(const retro_vfs_interface& vfs, unsigned version, const std::string& path) {
  retro_vfs_file_handle* file = vfs.open(path.c_str(), RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (!file) return "open for writing";
  if (vfs.write(file, "hello vfs", 9) != 9) return "write";
  if (path != vfs.get_path(file)) return "get_path";
  if (vfs.flush(file) != 0) return "flush";
  if (vfs.close(file) != 0) return "close after writing";

  // UPDATE_EXISTING keeps the 9 bytes from the first pass; opening for writing without it would
  // discard them and the size check would fail.
  file = vfs.open(path.c_str(), RETRO_VFS_FILE_ACCESS_READ_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING,
                  RETRO_VFS_FILE_ACCESS_HINT_FREQUENT_ACCESS);
  if (!file) return "open for update";
  // Zeroed so that "vfs", the three bytes from offset 6 to the end, is followed by a terminator
  // for strcmp.
  char text[4] = {};
  if (vfs.size(file) != 9) return "size";
  if (vfs.seek(file, 6, RETRO_VFS_SEEK_POSITION_START) < 0 || vfs.tell(file) != 6) return "seek from the start";
  if (vfs.read(file, text, 8) != 3 || std::strcmp(text, "vfs") != 0) return "read";
  // 9 - 4 = 5, and the next seek adds 1 to reach 6. The seek result is only tested for being
  // negative; tell confirms the position.
  if (vfs.seek(file, -4, RETRO_VFS_SEEK_POSITION_END) < 0 || vfs.tell(file) != 5) return "seek from the end";
  if (vfs.seek(file, 1, RETRO_VFS_SEEK_POSITION_CURRENT) < 0 || vfs.tell(file) != 6) return "seek from here";
  // The version test comes first so that truncate is not touched in a version 1 table, which ends
  // before that member.
  if (version >= 2 && (vfs.truncate(file, 5) != 0 || vfs.size(file) != 5)) return "truncate";
  if (vfs.close(file) != 0) return "close after reading";
  return "ok";
}

std::string CheckDirectoryCalls(const retro_vfs_interface& vfs, const std::string& directory,
                                const std::string& file_name) {
  const std::string file = directory + "/" + file_name;
  const std::string sub = directory + "/rrtest-sub";
  int32_t size = -1;
  if (vfs.stat(file.c_str(), &size) != RETRO_VFS_STAT_IS_VALID || size != 5) return "stat of a file";
  if (vfs.stat(directory.c_str(), nullptr) != (RETRO_VFS_STAT_IS_VALID | RETRO_VFS_STAT_IS_DIRECTORY))
    return "stat of a directory";
  if (vfs.stat((directory + "/missing").c_str(), nullptr) != 0) return "stat of a missing file";
  // The second mkdir must report -2, the libretro result for a directory that already exists.
  if (vfs.mkdir(sub.c_str()) != 0 || vfs.mkdir(sub.c_str()) != -2) return "mkdir";
  retro_vfs_dir_handle* listing = vfs.opendir(directory.c_str(), false);
  if (!listing) return "opendir";
  bool saw_file = false;
  bool saw_sub = false;
  // Entries may come in whatever order, with others such as "." among them, so the two expected
  // names are noted and judged after the loop.
  while (vfs.readdir(listing)) {
    const std::string name = vfs.dirent_get_name(listing);
    if (name == file_name) saw_file = !vfs.dirent_is_dir(listing);
    if (name == "rrtest-sub") saw_sub = vfs.dirent_is_dir(listing);
  }
  if (vfs.closedir(listing) != 0) return "closedir";
  if (!saw_file || !saw_sub) return "directory listing";
  if (vfs.remove(sub.c_str()) != 0) return "remove of a directory";
  return "ok";
}

}  // namespace

std::string CheckVfs(const retro_vfs_interface& vfs, unsigned version, const std::string& directory) {
  const std::string path = directory + "/rrtest-vfs.bin";
  const std::string renamed = directory + "/rrtest-renamed.bin";
  std::string result = CheckFileCalls(vfs, version, path);
  if (result != "ok") return result;
  if (vfs.rename(path.c_str(), renamed.c_str()) != 0) return "rename";
  if (version >= 3) {
    result = CheckDirectoryCalls(vfs, directory, "rrtest-renamed.bin");
    if (result != "ok") return result;
  }
  if (vfs.remove(renamed.c_str()) != 0) return "remove";
  if (vfs.open(renamed.c_str(), RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE)) return "open of a removed file";
  // UPDATE_EXISTING must not create a missing file, so a non-null handle is the failure here.
  if (vfs.open(renamed.c_str(), RETRO_VFS_FILE_ACCESS_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING,
               RETRO_VFS_FILE_ACCESS_HINT_NONE))
    return "update of a missing file";
  return "ok";
}

}  // namespace retro_test_core
