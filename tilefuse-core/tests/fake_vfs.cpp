/*
 * Implements a libretro file system table on C stdio, for tests that need file calls to fail or
 * fall short. Open allocates a handle, the other file calls cast it back, and Close frees it. The
 * calls share one control record of switches and counters, which keeps its contents from test to
 * test until ResetFakeVfs clears it. The second table leaves everything except remove and rename
 * null.
 */
#include "fake_vfs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace tilefuse_test {
namespace {

// The support library has a handle type of its own; ours only travels
// through the table as an opaque pointer.
struct FakeHandle {
  FILE* file;
  // Kept for GetPath, whose result is valid only until Close deletes the handle.
  std::string path;
};

FakeHandle* Of(retro_vfs_file_handle* handle) { return reinterpret_cast<FakeHandle*>(handle); }

FakeVfsControl control;

const char* GetPath(retro_vfs_file_handle* handle) { return Of(handle)->path.c_str(); }

void PlantLink() {
  // symlink does not replace an existing entry, so a file already at plant_at is left as it is.
  if (!control.plant_at.empty() && symlink(control.plant_target.c_str(), control.plant_at.c_str()) != 0) {
    // Something stands there already.
  }
}

retro_vfs_file_handle* Open(const char* path, unsigned mode, unsigned) {
  ++control.opens;
  // Planted before fopen: when plant_at is the path being opened and is free, the open follows the
  // link and writes into plant_target.
  if (mode != RETRO_VFS_FILE_ACCESS_READ) PlantLink();
  if (mode == RETRO_VFS_FILE_ACCESS_READ && control.fail_read_open) return nullptr;
  FILE* file = std::fopen(path, mode == RETRO_VFS_FILE_ACCESS_READ ? "rb" : "wb");
  return file != nullptr ? reinterpret_cast<retro_vfs_file_handle*>(new FakeHandle{file, path}) : nullptr;
}

int Close(retro_vfs_file_handle* handle) {
  const int result = std::fclose(Of(handle)->file);
  delete Of(handle);
  return result == 0 ? 0 : -1;
}

int64_t Size(retro_vfs_file_handle* handle) {
  // The read position is saved and put back, so asking for the size does not disturb a read in
  // progress.
  const long at = std::ftell(Of(handle)->file);
  std::fseek(Of(handle)->file, 0, SEEK_END);
  const long size = std::ftell(Of(handle)->file);
  std::fseek(Of(handle)->file, at, SEEK_SET);
  return size;
}

int64_t Tell(retro_vfs_file_handle* handle) { return std::ftell(Of(handle)->file); }

int64_t Seek(retro_vfs_file_handle* handle, int64_t offset, int position) {
  const int whence = position == RETRO_VFS_SEEK_POSITION_END       ? SEEK_END
                     : position == RETRO_VFS_SEEK_POSITION_CURRENT ? SEEK_CUR
                                                                   : SEEK_SET;
  return std::fseek(Of(handle)->file, static_cast<long>(offset), whence) == 0 ? 0 : -1;
}

int64_t Read(retro_vfs_file_handle* handle, void* data, uint64_t length) {
  // A read of 688 bytes returns 687; a length of 0 stays 0 instead of wrapping round.
  if (control.short_read && length > 0) --length;
  return static_cast<int64_t>(std::fread(data, 1, length, Of(handle)->file));
}

int64_t Write(retro_vfs_file_handle* handle, const void* data, uint64_t length) {
  // The hook runs before the error check, so it is called for failing writes too.
  if (control.on_write) control.on_write();
  if (control.write_error != 0) {
    // Set right before returning, so the caller can tell the cause from errno.
    errno = control.write_error;
    return -1;
  }
  if (control.short_write && length > 0) --length;
  return static_cast<int64_t>(std::fwrite(data, 1, length, Of(handle)->file));
}

int Flush(retro_vfs_file_handle* handle) { return std::fflush(Of(handle)->file) == 0 ? 0 : -1; }

int Remove(const char* path) {
  const int result = std::remove(path) == 0 ? 0 : -1;
  // Planted after the removal, so a link can take the very name that was just freed.
  PlantLink();
  return result;
}

int Rename(const char* old_path, const char* new_path) {
  // Counted before the failure switch, so renames holds attempts, not successes.
  ++control.renames;
  if (control.fail_rename) return -1;
  return std::rename(old_path, new_path) == 0 ? 0 : -1;
}

int64_t Truncate(retro_vfs_file_handle*, int64_t) { return -1; }

retro_vfs_interface MakeTable() {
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
  table.truncate = Truncate;
  return table;
}

retro_vfs_interface MakeTableWithoutFiles() {
  retro_vfs_interface table{};
  table.remove = Remove;
  table.rename = Rename;
  return table;
}

retro_vfs_interface table = MakeTable();
retro_vfs_interface table_without_files = MakeTableWithoutFiles();

}  // namespace

retro_vfs_interface* FakeVfs() { return &table; }
retro_vfs_interface* FakeVfsWithoutFiles() { return &table_without_files; }
FakeVfsControl& FakeVfsState() { return control; }
// Also drops the write hook and the link paths and sets both counters back to 0.
void ResetFakeVfs() { control = {}; }

}  // namespace tilefuse_test
