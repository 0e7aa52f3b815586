/*
 * Implements the built-in file operations on a handle that holds either a stdio stream or, with
 * the unbuffered hint, a bare descriptor. Opening turns the access mode into flags, accepts only a
 * regular file, attaches the storage and then measures the size. Later calls choose their system
 * or stdio function by the same hint, so it must not change while the handle lives. The size is
 * kept in the handle; outside the legacy build, writes and truncation update it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "files/vfs_implementation.h"
#include "vfs_file_handle.h"

namespace {

constexpr unsigned kAccessRead = RETRO_VFS_FILE_ACCESS_READ;
constexpr unsigned kAccessWrite = RETRO_VFS_FILE_ACCESS_WRITE;
constexpr unsigned kAccessReadWrite = RETRO_VFS_FILE_ACCESS_READ_WRITE;
constexpr unsigned kAccessUpdate = RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING;

// fdopen mode and open(2) flags of an access mode; false for an unknown
// mode.
bool ModeOf(unsigned mode, const char** stdio_mode, int* flags) {
  switch (mode) {
    case kAccessRead:
      *stdio_mode = "rb";
      *flags = O_RDONLY;
      return true;
    case kAccessWrite:
      *stdio_mode = "wb";
      *flags = O_WRONLY | O_CREAT | O_TRUNC;
      return true;
    case kAccessReadWrite:
      *stdio_mode = "w+b";
      *flags = O_RDWR | O_CREAT | O_TRUNC;
      return true;
    // Updating has no O_CREAT or O_TRUNC, so the file must exist and keeps its content. Both forms
    // open for reading as well, as the "r+b" stream needs.
    case kAccessWrite | kAccessUpdate:
    case kAccessReadWrite | kAccessUpdate:
      *stdio_mode = "r+b";
      *flags = O_RDWR;
      return true;
    // The update bit alone, or joined only with read, ends here, as does any unknown bit.
    default:
      return false;
  }
}

// A descriptor for the regular file at path; -1 for anything else. It is
// opened without waiting, so that a FIFO does not hold the core until a
// writer comes, and it then blocks as a file's descriptor does. Front ends
// hand a core only regular files too.
int OpenRegularFile(const char* path, int flags) {
  const int descriptor = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) return -1;
  struct stat status;
  const int status_flags = fcntl(descriptor, F_GETFL);
  // The type is checked on the open descriptor rather than the path, so the file checked is the
  // file used. Only O_NONBLOCK is taken away from the status flags; the others stay as open set
  // them.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status_flags < 0 ||
      fcntl(descriptor, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// On success the handle owns the descriptor, directly or through its stream. On failure whatever
// is already stored in the handle is left for retro_vfs_file_close_impl to release.
bool OpenStorage(retro_vfs_file_handle* handle, const char* stdio_mode, int flags) {
  const int descriptor = OpenRegularFile(handle->path, flags);
  if (descriptor < 0) return false;
  if (vfs_handle_is_unbuffered(handle)) {
    handle->descriptor = descriptor;
    return true;
  }
  handle->file = fdopen(descriptor, stdio_mode);
  if (handle->file == nullptr) {
    // Without a stream nothing else owns the descriptor yet, so it has to be closed here.
    close(descriptor);
    return false;
  }
#if GAME_SUPPORT_LEGACY
  handle->stdio_buffer = static_cast<char*>(calloc(1, kLegacyStdioBufferSize));
  if (handle->stdio_buffer == nullptr) return false;
  // The buffer has to be set before the first read or write on the stream, and must outlive it.
  setvbuf(handle->file, handle->stdio_buffer, _IOFBF, kLegacyStdioBufferSize);
#endif
  return true;
}

// Finds the size by seeking to the end and leaves the position at the start. A file that can't be
// measured counts as 0 bytes.
int64_t MeasureSize(retro_vfs_file_handle* handle) {
  if (retro_vfs_file_seek_internal(handle, 0, SEEK_END) != 0) return 0;
  const int64_t size = retro_vfs_file_tell_impl(handle);
  retro_vfs_file_seek_internal(handle, 0, SEEK_SET);
  return size < 0 ? 0 : size;
}

}  // namespace

struct retro_vfs_file_handle* retro_vfs_file_open_impl(const char* path, unsigned mode, unsigned hints) {
  const char* stdio_mode = nullptr;
  int flags = 0;
  if (path == nullptr || !ModeOf(mode, &stdio_mode, &flags)) return nullptr;
  auto* handle = static_cast<retro_vfs_file_handle*>(calloc(1, sizeof(retro_vfs_file_handle)));
  if (handle == nullptr) return nullptr;
  // calloc leaves 0 here, which is a valid descriptor. Without the -1, closing a buffered handle
  // would also close descriptor 0.
  handle->descriptor = -1;
  handle->hints = hints & ~static_cast<unsigned>(RETRO_VFS_FILE_ACCESS_HINT_FREQUENT_ACCESS);
  handle->path = strdup(path);
  // Closing copes with a half-built handle: null pointers and a descriptor of -1 are passed over.
  if (handle->path == nullptr || !OpenStorage(handle, stdio_mode, flags)) {
    retro_vfs_file_close_impl(handle);
    return nullptr;
  }
  handle->size = MeasureSize(handle);
  return handle;
}

// The handle is freed even when the result is -1, so it must not be used or closed again.
int retro_vfs_file_close_impl(struct retro_vfs_file_handle* stream) {
  if (stream == nullptr) return -1;
  int result = 0;
  if (stream->file != nullptr && fclose(stream->file) != 0) result = -1;
  // Any descriptor the handle opened is closed, 0 included.
  if (stream->descriptor >= 0 && close(stream->descriptor) != 0) result = -1;
  // fclose may still flush out of this buffer, so it is freed only afterwards.
  free(stream->stdio_buffer);
  free(stream->path);
  free(stream);
  return result;
}

// Returns the size kept in the handle without asking the file, so growth through another handle
// doesn't show.
int64_t retro_vfs_file_size_impl(struct retro_vfs_file_handle* stream) {
  return stream != nullptr ? stream->size : 0;
}

int64_t retro_vfs_file_tell_impl(struct retro_vfs_file_handle* stream) {
  if (stream == nullptr) return -1;
  const off_t position = vfs_handle_is_unbuffered(stream) ? lseek(stream->descriptor, 0, SEEK_CUR)
                                                          : ftello(stream->file);
  return position < 0 ? -1 : static_cast<int64_t>(position);
}

int64_t retro_vfs_file_seek_internal(struct retro_vfs_file_handle* stream, int64_t offset, int whence) {
  if (stream == nullptr) return -1;
  // lseek returns the new offset, which is reduced to 0 so that both kinds of handle report
  // success alike.
  if (vfs_handle_is_unbuffered(stream)) return lseek(stream->descriptor, offset, whence) < 0 ? -1 : 0;
  return fseeko(stream->file, offset, whence) != 0 ? -1 : 0;
}

// Translates the interface's seek positions into the system's whence values; any other position is
// refused before the file is touched.
int64_t retro_vfs_file_seek_impl(struct retro_vfs_file_handle* stream, int64_t offset, int seek_position) {
  switch (seek_position) {
    case RETRO_VFS_SEEK_POSITION_START:
      return retro_vfs_file_seek_internal(stream, offset, SEEK_SET);
    case RETRO_VFS_SEEK_POSITION_CURRENT:
      return retro_vfs_file_seek_internal(stream, offset, SEEK_CUR);
    case RETRO_VFS_SEEK_POSITION_END:
      return retro_vfs_file_seek_internal(stream, offset, SEEK_END);
    default:
      return -1;
  }
}

// An error shows differently by kind: read returns -1, while fread returns a short count and
// leaves the error to retro_vfs_file_error_impl.
int64_t retro_vfs_file_read_impl(struct retro_vfs_file_handle* stream, void* data, uint64_t length) {
  if (stream == nullptr || data == nullptr) return -1;
  if (vfs_handle_is_unbuffered(stream)) return read(stream->descriptor, data, length);
  return static_cast<int64_t>(fread(data, 1, length, stream->file));
}

int64_t retro_vfs_file_write_impl(struct retro_vfs_file_handle* stream, const void* data, uint64_t length) {
  if (stream == nullptr || data == nullptr) return -1;
#if !GAME_SUPPORT_LEGACY
  // The position has to be taken before the write moves it.
  const int64_t position = retro_vfs_file_tell_impl(stream);
#endif
  const int64_t written = vfs_handle_is_unbuffered(stream)
                              ? write(stream->descriptor, data, length)
                              : static_cast<int64_t>(fwrite(data, 1, length, stream->file));
#if !GAME_SUPPORT_LEGACY
  // Only a write that ends beyond the known size raises it: with size 10, four bytes at 8 make it
  // 12, while four at 2 leave it at 10.
  if (written >= 0 && position >= 0 && position + written > stream->size) stream->size = position + written;
#endif
  return written;
}

int64_t retro_vfs_file_truncate_impl(struct retro_vfs_file_handle* stream, int64_t length) {
  if (stream == nullptr || length < 0) return -1;
  int descriptor = stream->descriptor;
  if (!vfs_handle_is_unbuffered(stream)) {
    // Buffered bytes written after the truncation would grow the file again.
    if (fflush(stream->file) != 0) return -1;
    descriptor = fileno(stream->file);
  }
  if (ftruncate(descriptor, length) != 0) return -1;
#if !GAME_SUPPORT_LEGACY
  stream->size = length;
#endif
  return 0;
}

int retro_vfs_file_flush_impl(struct retro_vfs_file_handle* stream) {
  if (stream == nullptr) return -1;
  // An unbuffered handle holds no bytes back, so there is nothing to flush.
  if (stream->file == nullptr) return 0;
  return fflush(stream->file) == 0 ? 0 : -1;
}

int retro_vfs_file_error_impl(struct retro_vfs_file_handle* stream) {
  // An unbuffered handle keeps no error state and reports 0; its failures show only in each call's
  // result.
  return stream != nullptr && stream->file != nullptr ? ferror(stream->file) : 0;
}

int retro_vfs_file_remove_impl(const char* path) {
  if (path == nullptr || *path == '\0') return -1;
  return remove(path) == 0 ? 0 : -1;
}

int retro_vfs_file_rename_impl(const char* old_path, const char* new_path) {
  if (old_path == nullptr || *old_path == '\0' || new_path == nullptr || *new_path == '\0') return -1;
  // On POSIX systems an existing file at the new path is replaced.
  return rename(old_path, new_path) == 0 ? 0 : -1;
}

// The string belongs to the handle and is gone once that is closed.
const char* retro_vfs_file_get_path_impl(struct retro_vfs_file_handle* stream) {
  return stream != nullptr ? stream->path : nullptr;
}
