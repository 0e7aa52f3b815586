/*
 * Passes each stream operation to the front end's callback or, where there is none, to the
 * built-in function. The choice is made anew at every call from one shared table, while a stream
 * keeps only its handle and flags. filestream_vfs_init must therefore run before the first open
 * and not while a stream is open, or a handle would reach functions that did not create it.
 * Results on an open stream mostly pass through a check that turns -1 into the lasting error flag.
 */
#include <cstdlib>

#include "file_stream_record.h"
#include "files/file_stream.h"
#include "files/vfs_implementation.h"

namespace {

// The front end's callbacks of interface versions 1 and 2; a null entry
// means the built-in function serves that operation.
struct FileCallbacks {
  retro_vfs_get_path_t get_path;
  retro_vfs_open_t open;
  retro_vfs_close_t close;
  retro_vfs_size_t size;
  retro_vfs_tell_t tell;
  retro_vfs_seek_t seek;
  retro_vfs_read_t read;
  retro_vfs_write_t write;
  retro_vfs_flush_t flush;
  retro_vfs_remove_t remove;
  retro_vfs_rename_t rename;
  retro_vfs_truncate_t truncate;
};

// Starts with null entries, so streams work on the built-in files even if filestream_vfs_init is
// never called.
FileCallbacks g_callbacks = {};

template <typename Callback, typename BuiltIn>
Callback Pick(Callback taken, BuiltIn built_in) {
  return taken != nullptr ? taken : built_in;
}

// Only exactly -1 raises the flag, and a later success does not lower it.
int64_t Checked(file_stream* stream, int64_t result) {
  if (result == -1) stream->error_flag = true;
  return result;
}

}  // namespace

void filestream_vfs_init(const struct retro_vfs_interface_info* info) {
  g_callbacks = {};
  if (info == nullptr || info->required_interface_version <= 1 || info->iface == nullptr) return;
  const retro_vfs_interface& table = *info->iface;
  // Filled by position, so the order must follow the fields of FileCallbacks. The compiler would
  // not notice size and tell swapped, as their signatures are the same.
  g_callbacks = {table.get_path, table.open,  table.close, table.size,   table.tell,   table.seek,
                 table.read,     table.write, table.flush, table.remove, table.rename, table.truncate};
}

file_stream* filestream_open(const char* path, unsigned mode, unsigned hints) {
  retro_vfs_file_handle* handle = Pick(g_callbacks.open, retro_vfs_file_open_impl)(path, mode, hints);
  if (handle == nullptr) return nullptr;
  // Zeroed memory starts the stream with its flags down.
  auto* stream = static_cast<file_stream*>(calloc(1, sizeof(file_stream)));
  if (stream == nullptr) {
    // No stream will own the handle, so it must be closed here or it would stay open.
    Pick(g_callbacks.close, retro_vfs_file_close_impl)(handle);
    return nullptr;
  }
  stream->handle = handle;
  return stream;
}

int filestream_close(file_stream* stream) {
  if (stream == nullptr) return -1;
  // The close callback frees the handle even when it fails, so the record
  // has nothing left to close again: it goes in every case.
  const int result = Pick(g_callbacks.close, retro_vfs_file_close_impl)(stream->handle);
  free(stream);
  return result;
}

// Tests by opening for reading, so a file that exists but may not be read counts as absent, as
// does a folder with the built-in files.
bool filestream_exists(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  retro_vfs_file_handle* handle = Pick(g_callbacks.open, retro_vfs_file_open_impl)(path, RETRO_VFS_FILE_ACCESS_READ,
                                                                                   RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (handle == nullptr) return false;
  Pick(g_callbacks.close, retro_vfs_file_close_impl)(handle);
  return true;
}

int64_t filestream_get_size(file_stream* stream) {
  if (stream == nullptr) return -1;
  return Checked(stream, Pick(g_callbacks.size, retro_vfs_file_size_impl)(stream->handle));
}

int64_t filestream_truncate(file_stream* stream, int64_t length) {
  if (stream == nullptr) return -1;
  return Checked(stream, Pick(g_callbacks.truncate, retro_vfs_file_truncate_impl)(stream->handle, length));
}

int64_t filestream_read(file_stream* stream, void* data, int64_t length) {
  if (stream == nullptr) return -1;
  const int64_t result = Checked(
      stream, Pick(g_callbacks.read, retro_vfs_file_read_impl)(stream->handle, data, static_cast<uint64_t>(length)));
  // Asking for 4095 bytes of a 100-byte file returns 100 and marks the end; asking for exactly 100
  // does not. A failed read marks it too, since -1 is below the length.
  if (result < length) file_stream_mark_eof(stream);
  return result;
}

int64_t filestream_write(file_stream* stream, const void* data, int64_t length) {
  if (stream == nullptr) return -1;
  return Checked(stream,
                 Pick(g_callbacks.write, retro_vfs_file_write_impl)(stream->handle, data, static_cast<uint64_t>(length)));
}

int64_t filestream_tell(file_stream* stream) {
  if (stream == nullptr) return -1;
  return Checked(stream, Pick(g_callbacks.tell, retro_vfs_file_tell_impl)(stream->handle));
}

int64_t filestream_seek(file_stream* stream, int64_t offset, int seek_position) {
  if (stream == nullptr) return -1;
  const int64_t result =
      Checked(stream, Pick(g_callbacks.seek, retro_vfs_file_seek_impl)(stream->handle, offset, seek_position));
#if GAME_SUPPORT_LEGACY
  // Lowered whether or not the seek succeeded.
  stream->eof_flag = false;
#endif
  return result;
}

int filestream_flush(file_stream* stream) {
  if (stream == nullptr) return -1;
  return static_cast<int>(Checked(stream, Pick(g_callbacks.flush, retro_vfs_file_flush_impl)(stream->handle)));
}

void filestream_rewind(file_stream* stream) {
  if (stream == nullptr) return;
  filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_START);
  // Must follow the seek, which can raise the flag itself.
  stream->error_flag = false;
}

int filestream_eof(file_stream* stream) {
#if GAME_SUPPORT_LEGACY
  return stream == nullptr || stream->eof_flag ? 1 : 0;
#else
  if (stream == nullptr) return -1;
  // If both calls fail, -1 equals -1 and the stream counts as ended, with its error flag set. A
  // position beyond the size does not count as the end.
  return filestream_tell(stream) == filestream_get_size(stream) ? -1 : 0;
#endif
}

bool filestream_error(file_stream* stream) { return stream != nullptr && stream->error_flag; }

// No stream is involved, so the return value is the only sign of failure.
int filestream_delete(const char* path) { return Pick(g_callbacks.remove, retro_vfs_file_remove_impl)(path); }

int filestream_rename(const char* old_path, const char* new_path) {
  return Pick(g_callbacks.rename, retro_vfs_file_rename_impl)(old_path, new_path);
}

const char* filestream_get_path(file_stream* stream) {
  if (stream == nullptr) return nullptr;
  return Pick(g_callbacks.get_path, retro_vfs_file_get_path_impl)(stream->handle);
}

struct retro_vfs_file_handle* filestream_get_vfs_handle(file_stream* stream) {
  return stream != nullptr ? stream->handle : nullptr;
}
