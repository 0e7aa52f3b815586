// Reads outside file content through the scanf, line and character
// operations of the file streams, from an in-memory front-end table. The
// first byte picks a scanf format; the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_stream.h"

namespace {

// The bytes behind each MemoryFile. They are replaced before the open and stay unchanged while the
// stream is read, which keeps stored positions within the size.
std::string g_content;

struct MemoryFile {
  int64_t position;
};

MemoryFile* FileOf(retro_vfs_file_handle* handle) { return reinterpret_cast<MemoryFile*>(handle); }

retro_vfs_file_handle* Open(const char*, unsigned, unsigned) {
  return reinterpret_cast<retro_vfs_file_handle*>(new MemoryFile{0});
}

int Close(retro_vfs_file_handle* handle) {
  delete FileOf(handle);
  return 0;
}

int64_t Size(retro_vfs_file_handle*) { return static_cast<int64_t>(g_content.size()); }

int64_t Tell(retro_vfs_file_handle* handle) { return FileOf(handle)->position; }

// Accepts 0 up to and including the size, and leaves the position alone when it refuses. With 10
// bytes, an offset of -3 from the end gives 7, while +1 from the end gives -1.
int64_t Seek(retro_vfs_file_handle* handle, int64_t offset, int seek_position) {
  const int64_t base = seek_position == RETRO_VFS_SEEK_POSITION_END       ? static_cast<int64_t>(g_content.size())
                       : seek_position == RETRO_VFS_SEEK_POSITION_CURRENT ? FileOf(handle)->position
                                                                          : 0;
  if (base + offset < 0 || base + offset > static_cast<int64_t>(g_content.size())) return -1;
  FileOf(handle)->position = base + offset;
  return 0;
}

int64_t Read(retro_vfs_file_handle* handle, void* data, uint64_t length) {
  const auto position = static_cast<uint64_t>(FileOf(handle)->position);
  // Cannot wrap below zero, because Seek and Read never leave the position beyond the size.
  const uint64_t available = g_content.size() - position;
  const uint64_t count = length < available ? length : available;
  memcpy(data, g_content.data() + position, count);
  FileOf(handle)->position += static_cast<int64_t>(count);
  return static_cast<int64_t>(count);
}

// The entries left null fall back to the built-in functions, which would take a MemoryFile for
// their own handle. Only operations set here may therefore be used on these streams.
retro_vfs_interface MemoryTable() {
  retro_vfs_interface table = {};
  table.open = Open;
  table.close = Close;
  table.size = Size;
  table.tell = Tell;
  table.seek = Seek;
  table.read = Read;
  return table;
}

// A result above 0 means the first directive matched and consumed at least one byte, so each round
// moves forward and the loops end.
void ScanAll(file_stream* stream, uint8_t selector) {
  int numbers[4] = {};
  // A width of 15 leaves the last byte for the terminator; %3c stores three bytes without one.
  char word[16] = {};
  char set[16] = {};
  float real = 0;
  switch (selector % 4) {
    case 0:
      while (filestream_scanf(stream, "%d %x %15s", &numbers[0], &numbers[1], word) > 0) {
      }
      break;
    case 1:
      while (filestream_scanf(stream, "%15[^=]=%d;", set, &numbers[0]) > 0) {
      }
      break;
    case 2:
      while (filestream_scanf(stream, "%*s %f %3c", &real, word) > 0) {
      }
      break;
    default:
      while (filestream_scanf(stream, " %hhd,%lld %s", reinterpret_cast<signed char*>(&numbers[0]),
                              reinterpret_cast<long long*>(&numbers[2]), word) > 0) {
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 16384) return 0;
  g_content.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  static retro_vfs_interface table = MemoryTable();
  // The version must be above 1, or filestream_vfs_init ignores the table and "memory" would be
  // looked up on disk.
  retro_vfs_interface_info info = {2, &table};
  filestream_vfs_init(&info);

  file_stream* stream = filestream_open("memory", RETRO_VFS_FILE_ACCESS_READ, 0);
  ScanAll(stream, data[0]);
  // The scan stops at a mismatch or the end, so the line reads need a fresh start to see the whole
  // content.
  filestream_rewind(stream);
  char line[32];
  while (filestream_gets(stream, line, sizeof line) != nullptr) {
  }
  filestream_rewind(stream);
  // One more call than there are lines reaches the empty text at the end.
  for (size_t line_count = 0; line_count <= size; ++line_count) free(filestream_getline(stream));
  filestream_close(stream);
  return 0;
}
