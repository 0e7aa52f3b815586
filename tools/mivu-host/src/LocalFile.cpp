/*
 * Reads and writes a file through one descriptor, which the object owns from a successful open
 * until its destructor closes it. The two open functions return null on failure, so an object
 * always holds an open descriptor. Reads, writes and seeks share its one file position.
 */
#include "LocalFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivu::host {

std::unique_ptr<LocalFile> LocalFile::OpenForRead(const std::string& path) {
  // Without waiting: a FIFO would block the open until some writer came.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat status {};
  // The type is checked on the open descriptor, so it is that of the very file to be read. F_SETFL
  // then clears O_NONBLOCK, needed only for the open; close-on-exec is a descriptor flag and
  // stays.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(descriptor, F_SETFL, O_RDONLY) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<LocalFile>(new LocalFile(descriptor));
}

std::unique_ptr<LocalFile> LocalFile::OpenForWrite(const std::string& path, bool overwrite) {
  // O_EXCL makes the existence check and the creation one step.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
  const int descriptor = ::open(path.c_str(), flags, 0644);
  if (descriptor < 0) {
    return nullptr;
  }
  return std::unique_ptr<LocalFile>(new LocalFile(descriptor));
}

LocalFile::~LocalFile() { ::close(m_descriptor); }

// Retries only when a signal interrupts. The count may be below `size`; 0 is the end of the file,
// -1 an error.
int64_t LocalFile::Read(void* buffer, uint64_t size) {
  for (;;) {
    const ssize_t count = ::read(m_descriptor, buffer, size);
    if (count >= 0 || errno != EINTR) {
      return count;
    }
  }
}

int64_t LocalFile::Write(const void* buffer, uint64_t size) {
  const char* bytes = static_cast<const char*>(buffer);
  uint64_t written = 0;
  // A write may take only part of the bytes. If 6 of 10 are written and the next call fails, the
  // result is 6; -1 means none were.
  while (written < size) {
    const ssize_t count = ::write(m_descriptor, bytes + written, size - written);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return written > 0 ? static_cast<int64_t>(written) : -1;
    }
    written += static_cast<uint64_t>(count);
  }
  return static_cast<int64_t>(written);
}

int64_t LocalFile::Seek(int64_t position, int whence) { return ::lseek(m_descriptor, position, whence); }

int64_t LocalFile::Length() {
  struct stat status {};
  if (::fstat(m_descriptor, &status) != 0) {
    return -1;
  }
  return status.st_size;
}

}  // namespace mivu::host
