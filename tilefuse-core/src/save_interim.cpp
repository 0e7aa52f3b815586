#include "save_interim.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file-rules/ending_signals.h"
#include "file-rules/interim_name.h"
#include "files/file_stream.h"

namespace {

bool front_end_opens_files = false;

constexpr char kInterimSuffix[] = ".tmp";
// Creations tried over what stands at the built-in interim name.
constexpr int kMostCreations = 3;
constexpr size_t kRandomBytes = 16;
constexpr size_t kSuffixSize = sizeof(kInterimSuffix) + 1 + 2 * kRandomBytes;

bool WriteAll(int descriptor, const void* data, size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t written = write(descriptor, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

// A new file at `name`, never one that stands there nor the target of a link
// planted there: whatever stands at the name (an earlier run's leftover, a
// link) loses only its name, and the create is tried again. -1 with errno.
int CreateNew(const char* name) {
  for (int creation = 0; creation < kMostCreations; ++creation) {
    const int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
    filestream_delete(name);
  }
  errno = EEXIST;
  return -1;
}

// Through the built-in files. The new file takes the permission bits of the
// one it replaces, so that a save the player keeps private stays so.
save_interim_result WriteNew(const char* interim, const char* destination, const void* data, size_t length,
                             const char** reason) {
  const int descriptor = CreateNew(interim);
  if (descriptor < 0) {
    *reason = std::strerror(errno);
    return SAVE_INTERIM_NOT_CREATED;
  }
  struct stat replaced;
  if (stat(destination, &replaced) == 0 && S_ISREG(replaced.st_mode)) fchmod(descriptor, replaced.st_mode & 07777);
  // On the disk before the rename, so that a power loss leaves the former
  // record or the new one, never an empty file.
  const bool written = WriteAll(descriptor, data, length) && fsync(descriptor) == 0;
  return close(descriptor) == 0 && written ? SAVE_INTERIM_WRITTEN : SAVE_INTERIM_NOT_WRITTEN;
}

// Through the front end's file system, at a name nobody knows.
save_interim_result WriteThroughFrontEnd(const char* interim, const void* data, size_t length,
                                         const char** reason) {
  errno = 0;
  file_stream* stream = filestream_open(interim, RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    *reason = errno != 0 ? std::strerror(errno) : "the front end's file system did not create it";
    return SAVE_INTERIM_NOT_CREATED;
  }
  const int64_t wanted = static_cast<int64_t>(length);
  const bool written = filestream_write(stream, data, wanted) == wanted && filestream_flush(stream) == 0;
  return filestream_close(stream) == 0 && written ? SAVE_INTERIM_WRITTEN : SAVE_INTERIM_NOT_WRITTEN;
}

// ".tmp-" and the random digits; false when the system gives no randomness.
bool RandomSuffix(char (&suffix)[kSuffixSize]) {
  unsigned char random[kRandomBytes];
  if (getentropy(random, sizeof(random)) != 0) return false;
  char* at = suffix + std::snprintf(suffix, sizeof(suffix), "%s-", kInterimSuffix);
  for (const unsigned char byte : random) at += std::snprintf(at, 3, "%02x", byte);
  return true;
}

}  // namespace

void save_interim_use_files_of(const retro_vfs_interface_info* vfs) {
  front_end_opens_files =
      vfs != nullptr && vfs->required_interface_version > 1 && vfs->iface != nullptr && vfs->iface->open != nullptr;
}

save_interim_result save_interim_write(const char* destination, const void* data, size_t length,
                                       const char** reason) {
  char suffix[kSuffixSize];
  std::snprintf(suffix, sizeof(suffix), "%s", kInterimSuffix);
  if (front_end_opens_files && !RandomSuffix(suffix)) {
    *reason = std::strerror(errno);
    return SAVE_INTERIM_NOT_CREATED;
  }
  char interim[PATH_MAX];
  if (!file_rules::InterimName(destination, suffix, interim, sizeof(interim))) {
    *reason = std::strerror(ENAMETOOLONG);
    return SAVE_INTERIM_NOT_CREATED;
  }
  const file_rules::EndingSignalsHeld held;
  save_interim_result result = front_end_opens_files ? WriteThroughFrontEnd(interim, data, length, reason)
                                                     : WriteNew(interim, destination, data, length, reason);
  if (result == SAVE_INTERIM_WRITTEN && filestream_rename(interim, destination) != 0)
    result = SAVE_INTERIM_NOT_WRITTEN;
  if (result == SAVE_INTERIM_NOT_WRITTEN) filestream_delete(interim);
  return result;
}
