#include "save_interim.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "file-rules/ending_signals.h"
#include "file-rules/interim_name.h"
#include "files/file_stream.h"
#include "paths/file_path.h"

namespace {

bool front_end_opens_files = false;

constexpr char kInterimSuffix[] = ".tmp";
// Creations tried over what stands at the built-in interim name.
constexpr int kMostCreations = 3;
constexpr size_t kRandomBytes = 16;
constexpr size_t kRandomDigits = 2 * kRandomBytes;
constexpr size_t kSuffixSize = sizeof(kInterimSuffix) + 1 + kRandomDigits;

// The caller's buffer for why a write failed.
struct Reason {
  char* text;
  size_t size;
};

enum Outcome { kWritten, kNotCreated, kNotWritten };

// Fills `reason` and returns `outcome`.
__attribute__((format(printf, 3, 4))) Outcome Fail(Outcome outcome, Reason reason, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(reason.text, reason.size, format, arguments);
  va_end(arguments);
  return outcome;
}

// The system's reason for the last failure; `otherwise` when a call failed
// without giving one (a front end's file system, a write that wrote
// nothing).
const char* SystemReason(const char* otherwise) { return errno != 0 ? std::strerror(errno) : otherwise; }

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

// Why the interim file `name` could not be created, given the system's
// `error`: what stands at the name and would not go, if anything does.
const char* CreateFailure(const char* name, int error) {
  struct stat status;
  if (error != EEXIST || lstat(name, &status) != 0) return std::strerror(error);
  if (S_ISDIR(status.st_mode)) return "a folder stands there";
  return S_ISLNK(status.st_mode) ? "a link stands there" : "a file stands there";
}

// Through the built-in files. The new file takes the permission bits of the
// one it replaces, so that a save the player keeps private stays so.
Outcome WriteNew(const char* interim, const char* destination, const void* data, size_t length, Reason reason) {
  const int descriptor = CreateNew(interim);
  if (descriptor < 0) {
    return Fail(kNotCreated, reason, "cannot create the interim file %s: %s", interim,
                CreateFailure(interim, errno));
  }
  struct stat replaced;
  if (stat(destination, &replaced) == 0 && S_ISREG(replaced.st_mode)) fchmod(descriptor, replaced.st_mode & 07777);
  // On the disk before the rename, so that a power loss leaves the former
  // record or the new one, never an empty file.
  errno = 0;
  const bool written = WriteAll(descriptor, data, length) && fsync(descriptor) == 0;
  const char* why = SystemReason("the file system took no more bytes");
  const bool closed = close(descriptor) == 0;
  if (!written) return Fail(kNotWritten, reason, "%s", why);
  if (!closed) return Fail(kNotWritten, reason, "%s", std::strerror(errno));
  return kWritten;
}

// Through the front end's file system, at a name nobody knows.
Outcome WriteThroughFrontEnd(const char* interim, const void* data, size_t length, Reason reason) {
  errno = 0;
  file_stream* stream = filestream_open(interim, RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    return Fail(kNotCreated, reason, "cannot create the interim file %s: %s", interim,
                SystemReason("the front end's file system did not create it"));
  }
  const int64_t wanted = static_cast<int64_t>(length);
  errno = 0;
  const int64_t written = filestream_write(stream, data, wanted);
  if (written != wanted) {
    const char* why = SystemReason(nullptr);
    filestream_close(stream);
    if (why != nullptr) return Fail(kNotWritten, reason, "%s", why);
    return Fail(kNotWritten, reason, "the front end's file system wrote %lld of %lld bytes",
                static_cast<long long>(written), static_cast<long long>(wanted));
  }
  errno = 0;
  const bool flushed = filestream_flush(stream) == 0;
  const char* why = SystemReason("the front end's file system did not flush it");
  errno = 0;
  const bool closed = filestream_close(stream) == 0;
  if (!flushed) return Fail(kNotWritten, reason, "%s", why);
  if (!closed) return Fail(kNotWritten, reason, "%s", SystemReason("the front end's file system did not close it"));
  return kWritten;
}

// ".tmp-" and the random digits; false when the system gives no randomness.
bool RandomSuffix(char (&suffix)[kSuffixSize]) {
  unsigned char random[kRandomBytes];
  if (getentropy(random, sizeof(random)) != 0) return false;
  char* at = suffix + std::snprintf(suffix, sizeof(suffix), "%s-", kInterimSuffix);
  for (const unsigned char byte : random) at += std::snprintf(at, 3, "%02x", byte);
  return true;
}

bool AreRandomDigits(const char* text) {
  for (size_t index = 0; index < kRandomDigits; ++index) {
    const char digit = text[index];
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void save_interim_use_files_of(const retro_vfs_interface_info* vfs) {
  front_end_opens_files =
      vfs != nullptr && vfs->required_interface_version > 1 && vfs->iface != nullptr && vfs->iface->open != nullptr;
}

bool save_interim_write(const char* destination, const void* data, size_t length, char* reason_text,
                        size_t reason_size) {
  const Reason reason{reason_text, reason_size};
  char suffix[kSuffixSize];
  std::snprintf(suffix, sizeof(suffix), "%s", kInterimSuffix);
  if (front_end_opens_files && !RandomSuffix(suffix)) {
    Fail(kNotCreated, reason, "no random name for the interim file: %s", std::strerror(errno));
    return false;
  }
  char interim[PATH_MAX];
  if (!file_rules::InterimName(destination, suffix, interim, sizeof(interim))) {
    Fail(kNotCreated, reason, "%s", std::strerror(ENAMETOOLONG));
    return false;
  }
  const file_rules::EndingSignalsHeld held;
  Outcome outcome = front_end_opens_files ? WriteThroughFrontEnd(interim, data, length, reason)
                                          : WriteNew(interim, destination, data, length, reason);
  if (outcome == kWritten) {
    errno = 0;
    if (filestream_rename(interim, destination) == 0) return true;
    outcome = Fail(kNotWritten, reason, "cannot rename the interim file %s: %s", interim,
                   SystemReason("the front end's file system did not rename it"));
  }
  if (outcome == kNotWritten) filestream_delete(interim);
  return false;
}

int save_interim_remove_leftovers(const char* destination) {
  // The name a leftover has, but for its digits.
  char suffix[kSuffixSize];
  std::snprintf(suffix, sizeof(suffix), "%s-%0*d", kInterimSuffix, static_cast<int>(kRandomDigits), 0);
  char leftover[PATH_MAX];
  if (!file_rules::InterimName(destination, suffix, leftover, sizeof(leftover))) return 0;
  const size_t length = std::strlen(leftover);
  const char* name = path_basename_nocompression(leftover);
  const size_t name_length = length - static_cast<size_t>(name - leftover);
  char folder[PATH_MAX];
  fill_pathname_basedir(folder, leftover, sizeof(folder));
  DIR* listing = opendir(folder);
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    if (std::strlen(entry->d_name) != name_length ||
        std::memcmp(entry->d_name, name, name_length - kRandomDigits) != 0 ||
        !AreRandomDigits(entry->d_name + name_length - kRandomDigits))
      continue;
    std::memcpy(leftover + length - kRandomDigits, entry->d_name + name_length - kRandomDigits, kRandomDigits);
    struct stat status;
    if (lstat(leftover, &status) == 0 && S_ISREG(status.st_mode) && filestream_delete(leftover) == 0) ++removed;
  }
  closedir(listing);
  return removed;
}
