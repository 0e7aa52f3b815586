/*
 * Plays a front end whose files are strings in a map keyed by path. The constructor publishes the
 * instance in a static pointer and fills a callback table according to the interface version. Each
 * callback first records its call and then works on the map through that pointer, so one instance
 * must be alive whenever a callback runs. Open handles hold just a path and a position, and look
 * the content up again on each use.
 */
#include "fake_front_end.h"

#include <cstring>

#include "files/file_path_stat.h"
#include "files/file_stream.h"

namespace {

FakeFrontEnd* g_front_end = nullptr;

struct FakeHandle {
  std::string path;
  int64_t position = 0;
};

// The interface's handle type is only a label here: Open casts a FakeHandle to it, and this casts
// it back.
FakeHandle* HandleOf(retro_vfs_file_handle* handle) { return reinterpret_cast<FakeHandle*>(handle); }

void Record(const std::string& call) { g_front_end->calls.push_back(call); }

// The map's operator[] adds an empty file when the path is missing, so using a handle after its
// file was removed brings the path back.
std::string& Content(retro_vfs_file_handle* handle) { return g_front_end->files[HandleOf(handle)->path]; }

const char* GetPath(retro_vfs_file_handle* handle) {
  Record("get_path");
  return HandleOf(handle)->path.c_str();
}

retro_vfs_file_handle* Open(const char* path, unsigned mode, unsigned hints) {
  Record("open " + std::string(path) + " " + std::to_string(mode) + " " + std::to_string(hints));
  const bool exists = g_front_end->files.count(path) != 0;
  if (mode == RETRO_VFS_FILE_ACCESS_READ && !exists) return nullptr;
  if (mode == RETRO_VFS_FILE_ACCESS_WRITE) g_front_end->files[path].clear();
  // Naming the entry is enough to create an empty file when there is none.
  g_front_end->files[path];
  return reinterpret_cast<retro_vfs_file_handle*>(new FakeHandle{path});
}

int Close(retro_vfs_file_handle* handle) {
  Record("close");
  delete HandleOf(handle);
  // The handle is already deleted, so a simulated failure doesn't leak it.
  return g_front_end->fail_close ? -1 : 0;
}

int64_t Size(retro_vfs_file_handle* handle) {
  Record("size");
  return static_cast<int64_t>(Content(handle).size());
}

int64_t Tell(retro_vfs_file_handle* handle) {
  Record("tell");
  return HandleOf(handle)->position;
}

int64_t Seek(retro_vfs_file_handle* handle, int64_t offset, int seek_position) {
  Record("seek " + std::to_string(offset) + " " + std::to_string(seek_position));
  const int64_t base = seek_position == RETRO_VFS_SEEK_POSITION_END       ? static_cast<int64_t>(Content(handle).size())
                       : seek_position == RETRO_VFS_SEEK_POSITION_CURRENT ? HandleOf(handle)->position
                                                                          : 0;
  // With ten bytes, -4 from the end gives 6, while -11 is refused and leaves the position alone.
  // Positions beyond the end are allowed.
  if (base + offset < 0) return -1;
  HandleOf(handle)->position = base + offset;
  return 0;
}

int64_t Read(retro_vfs_file_handle* handle, void* data, uint64_t length) {
  Record("read " + std::to_string(length));
  const std::string& content = Content(handle);
  FakeHandle* fake = HandleOf(handle);
  const auto start = static_cast<uint64_t>(fake->position);
  // A position beyond the end leaves 0 available; without the test the unsigned subtraction would
  // wrap to a huge count.
  const uint64_t available = start < content.size() ? content.size() - start : 0;
  const uint64_t count = length < available ? length : available;
  memcpy(data, content.data() + start, count);
  fake->position += static_cast<int64_t>(count);
  return static_cast<int64_t>(count);
}

int64_t Write(retro_vfs_file_handle* handle, const void* data, uint64_t length) {
  Record("write " + std::to_string(length));
  std::string& content = Content(handle);
  FakeHandle* fake = HandleOf(handle);
  const auto start = static_cast<size_t>(fake->position);
  // Writing beyond the end fills the gap with zeros: two bytes at position 5 of a 3-byte file make
  // it 7 long, with bytes 3 and 4 zero.
  if (content.size() < start + length) content.resize(start + length);
  memcpy(content.data() + start, data, length);
  fake->position += static_cast<int64_t>(length);
  return static_cast<int64_t>(length);
}

int Flush(retro_vfs_file_handle*) {
  Record("flush");
  return 0;
}

int Remove(const char* path) {
  Record("remove " + std::string(path));
  return g_front_end->files.erase(path) == 1 ? 0 : -1;
}

int Rename(const char* old_path, const char* new_path) {
  Record("rename " + std::string(old_path) + " " + new_path);
  auto found = g_front_end->files.find(old_path);
  if (found == g_front_end->files.end()) return -1;
  // Any file already at the new path is overwritten.
  g_front_end->files[new_path] = found->second;
  g_front_end->files.erase(old_path);
  return 0;
}

int64_t Truncate(retro_vfs_file_handle* handle, int64_t length) {
  Record("truncate " + std::to_string(length));
  Content(handle).resize(static_cast<size_t>(length));
  return 0;
}

int Stat(const char* path, int32_t* size) {
  Record("stat " + std::string(path));
  auto found = g_front_end->files.find(path);
  if (found == g_front_end->files.end()) return 0;
  if (size != nullptr) *size = static_cast<int32_t>(found->second.size());
  // The map has no folders, so a known path is always a plain file.
  return RETRO_VFS_STAT_IS_VALID;
}

int Mkdir(const char* dir) {
  Record("mkdir " + std::string(dir));
  return 0;
}

}  // namespace

FakeFrontEnd::FakeFrontEnd(unsigned version) {
  g_front_end = this;
  table_ = {};
  table_.get_path = GetPath;
  table_.open = Open;
  table_.close = Close;
  table_.size = Size;
  table_.tell = Tell;
  table_.seek = Seek;
  table_.read = Read;
  table_.write = Write;
  table_.flush = Flush;
  table_.remove = Remove;
  table_.rename = Rename;
  // Callbacks newer than the version stay null, so tests can see how the streams manage without
  // them.
  if (version >= 2) table_.truncate = Truncate;
  if (version >= 3) {
    table_.stat = Stat;
    table_.mkdir = Mkdir;
  }
  // The record points into this very object, which is why copying is disabled.
  info_ = {version, &table_};
}

FakeFrontEnd::~FakeFrontEnd() {
  // The streams and path tests have to let go of the table before the pointer is cleared, as both
  // vanish with this object.
  filestream_vfs_init(nullptr);
  path_vfs_init(nullptr);
  g_front_end = nullptr;
}
