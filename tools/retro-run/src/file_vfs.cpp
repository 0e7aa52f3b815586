/*
 * Implements libretro's virtual file system on top of POSIX calls. FileVfsInterface hands out a
 * table of function pointers, and the core then works through opaque handles: Open or
 * OpenDirectory allocates one, the other functions take it, and Close or CloseDirectory frees it.
 * Failures come back as -1, null, false or, from Stat, 0, so no exception is used to report them
 * to the core.
 */
#include "file_vfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "RegularFile.h"

struct retro_vfs_file_handle {
  int descriptor;
  std::string path;
};

struct retro_vfs_dir_handle {
  DIR* stream;
  std::string path;
  bool include_hidden;
  // Null until ReadDirectory has found an entry, and null again once the listing has ended.
  dirent* entry;
};

namespace retrorun {
namespace {

// The update flag keeps a file's contents by leaving out O_CREAT and O_TRUNC, so opening a missing
// file that way fails. Without it, a write mode creates the file or empties it. For plain reading
// the flag makes no difference, and a mode with neither read nor write gives -1, which Open turns
// into a refusal.
int OpenFlags(unsigned mode) {
  const bool update = mode & RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING;
  switch (mode & RETRO_VFS_FILE_ACCESS_READ_WRITE) {
    case RETRO_VFS_FILE_ACCESS_READ:
      return O_RDONLY;
    case RETRO_VFS_FILE_ACCESS_WRITE:
      return update ? O_WRONLY : O_WRONLY | O_CREAT | O_TRUNC;
    case RETRO_VFS_FILE_ACCESS_READ_WRITE:
      return update ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC;
    default:
      return -1;
  }
}

// The pointer refers to the string inside the handle and is invalid after Close.
const char* GetPath(retro_vfs_file_handle* stream) { return stream ? stream->path.c_str() : nullptr; }

retro_vfs_file_handle* Open(const char* path, unsigned mode, unsigned /*hints*/) {
  const int flags = OpenFlags(mode);
  if (!path || !*path || flags < 0) return nullptr;
  // Only regular files are handed to the core, and a FIFO in the core's
  // folders does not stall the run waiting for a writer.
  std::string ignored;
  const int descriptor = mivu::tools::OpenRegularFile(path, flags, 0644, ignored);
  if (descriptor < 0) return nullptr;
  return new retro_vfs_file_handle{descriptor, path};
}

int Close(retro_vfs_file_handle* stream) {
  if (!stream) return -1;
  const int result = ::close(stream->descriptor);
  // The handle is freed even when close reports an error, so the core must not use it or close it
  // again.
  delete stream;
  return result == 0 ? 0 : -1;
}

int64_t Size(retro_vfs_file_handle* stream) {
  struct stat status;
  if (!stream || ::fstat(stream->descriptor, &status) != 0) return -1;
  return status.st_size;
}

int64_t Truncate(retro_vfs_file_handle* stream, int64_t length) {
  if (!stream || length < 0 || ::ftruncate(stream->descriptor, length) != 0) return -1;
  return 0;
}

int64_t Tell(retro_vfs_file_handle* stream) {
  return stream ? ::lseek(stream->descriptor, 0, SEEK_CUR) : -1;
}

// Tell, not Seek, gives the resulting position. An offset that would land before the start of the
// file makes lseek fail, and the result is -1.
int64_t Seek(retro_vfs_file_handle* stream, int64_t offset, int seek_position) {
  int whence;
  switch (seek_position) {
    case RETRO_VFS_SEEK_POSITION_START: whence = SEEK_SET; break;
    case RETRO_VFS_SEEK_POSITION_CURRENT: whence = SEEK_CUR; break;
    case RETRO_VFS_SEEK_POSITION_END: whence = SEEK_END; break;
    default: return -1;
  }
  // 0 on success, as the stdio-backed file systems of real front ends give.
  return stream && ::lseek(stream->descriptor, offset, whence) >= 0 ? 0 : -1;
}

// read may deliver less than asked for, so the loop continues until length is reached or the file
// ends. Asking for 100 bytes with 30 left returns 30; at the end of the file the result is 0, not
// -1.
int64_t Read(retro_vfs_file_handle* stream, void* data, uint64_t length) {
  if (!stream) return -1;
  uint64_t done = 0;
  while (done < length) {
    const ssize_t count = ::read(stream->descriptor, static_cast<char*>(data) + done, length - done);
    // A signal that interrupts the call before any data arrived is no failure, so the same read is
    // tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    done += static_cast<uint64_t>(count);
  }
  return static_cast<int64_t>(done);
}

// Unlike Read, this has no short result: it returns the full length or -1. After -1, part of the
// data may already be in the file.
int64_t Write(retro_vfs_file_handle* stream, const void* data, uint64_t length) {
  if (!stream) return -1;
  uint64_t done = 0;
  while (done < length) {
    const ssize_t count = ::write(stream->descriptor, static_cast<const char*>(data) + done, length - done);
    if (count < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying without progress could loop forever.
    if (count <= 0) return -1;
    done += static_cast<uint64_t>(count);
  }
  return static_cast<int64_t>(done);
}

// Writes go straight to the file, so there is nothing to flush.
int Flush(retro_vfs_file_handle* stream) { return stream ? 0 : -1; }

int Remove(const char* path) { return path && std::remove(path) == 0 ? 0 : -1; }

int Rename(const char* old_path, const char* new_path) {
  return old_path && new_path && std::rename(old_path, new_path) == 0 ? 0 : -1;
}

// Returns a set of flags, where 0 means that the path could not be examined.
int Stat(const char* path, int32_t* size) {
  struct stat status;
  if (!path || ::stat(path, &status) != 0) return 0;
  // The interface has 32 bits for the size, so a file of 3 GiB is reported as 2147483647 instead
  // of wrapping to a negative number.
  if (size) *size = status.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(status.st_size);
  int flags = RETRO_VFS_STAT_IS_VALID;
  if (S_ISDIR(status.st_mode)) flags |= RETRO_VFS_STAT_IS_DIRECTORY;
  if (S_ISCHR(status.st_mode)) flags |= RETRO_VFS_STAT_IS_CHARACTER_SPECIAL;
  return flags;
}

int MakeDirectory(const char* path) {
  if (!path || !*path) return -1;
  if (::mkdir(path, 0755) == 0) return 0;
  // libretro gives -2 its own meaning, that the path already exists, so a core can treat this
  // apart from a real failure.
  return errno == EEXIST ? -2 : -1;
}

retro_vfs_dir_handle* OpenDirectory(const char* path, bool include_hidden) {
  if (!path) return nullptr;
  DIR* stream = ::opendir(path);
  if (!stream) return nullptr;
  return new retro_vfs_dir_handle{stream, path, include_hidden, nullptr};
}

// Moves to the next entry worth showing and keeps it in the handle, where EntryName and
// EntryIsDirectory look it up. It therefore has to be called before the first of them.
bool ReadDirectory(retro_vfs_dir_handle* directory) {
  if (!directory) return false;
  while ((directory->entry = ::readdir(directory->stream)) != nullptr) {
    const std::string name = directory->entry->d_name;
    if (name == "." || name == "..") continue;
    // With include_hidden false, names that start with a dot, such as ".config", are passed over.
    if (!directory->include_hidden && name[0] == '.') continue;
    return true;
  }
  return false;
}

// The name lies in the dirent owned by the stream, so it must be copied if it is needed after the
// next ReadDirectory or CloseDirectory.
const char* EntryName(retro_vfs_dir_handle* directory) {
  return directory && directory->entry ? directory->entry->d_name : nullptr;
}

bool EntryIsDirectory(retro_vfs_dir_handle* directory) {
  if (!directory || !directory->entry) return false;
  // Some file systems do not fill in the entry type. For those the full path is built and Stat is
  // asked instead.
  if (directory->entry->d_type != DT_UNKNOWN) return directory->entry->d_type == DT_DIR;
  const std::string path = directory->path + "/" + directory->entry->d_name;
  return Stat(path.c_str(), nullptr) & RETRO_VFS_STAT_IS_DIRECTORY;
}

int CloseDirectory(retro_vfs_dir_handle* directory) {
  if (!directory) return -1;
  const int result = ::closedir(directory->stream);
  delete directory;
  return result == 0 ? 0 : -1;
}

retro_vfs_interface VersionOne() {
  // The empty initializer leaves the functions of later versions null in this table. Each later
  // version starts from a copy of the one before and adds its own.
  retro_vfs_interface table{};
  table.get_path = GetPath;
  table.open = Open;
  table.close = Close;
  table.size = Size;
  table.tell = Tell;
  table.seek = Seek;
  table.read = Read;
  table.write = Write;
  table.flush = Flush;
  table.remove = Remove;
  table.rename = Rename;
  return table;
}

retro_vfs_interface VersionTwo() {
  retro_vfs_interface table = VersionOne();
  table.truncate = Truncate;
  return table;
}

retro_vfs_interface VersionThree() {
  retro_vfs_interface table = VersionTwo();
  table.stat = Stat;
  table.mkdir = MakeDirectory;
  table.opendir = OpenDirectory;
  table.readdir = ReadDirectory;
  table.dirent_get_name = EntryName;
  table.dirent_is_dir = EntryIsDirectory;
  table.closedir = CloseDirectory;
  return table;
}

}  // namespace

retro_vfs_interface* FileVfsInterface(unsigned version) {
  // Built on the first call and kept until the process ends, so a core may hold on to the pointer.
  // Version 2 maps to tables[1].
  static retro_vfs_interface tables[] = {VersionOne(), VersionTwo(), VersionThree()};
  return version >= 1 && version <= 3 ? &tables[version - 1] : nullptr;
}

}  // namespace retrorun
