#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mivu::tools {

namespace {

// Closes the descriptor when it goes, unless it was handed over.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
  ~Descriptor() {
    if (m_descriptor >= 0) {
      close(m_descriptor);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_descriptor; }
  // Hands the descriptor over; it is no longer closed here.
  int Release() {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
  }

 private:
  int m_descriptor;
};

std::string TooLarge(uint64_t limit) { return "is larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

int OpenRegularFile(const std::string& path, int flags, mode_t mode, std::string& error, uint64_t* size) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; it is
  // refused below before anything is read or written.
  Descriptor file(open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (file.get() < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (S_ISDIR(status.st_mode)) {
    error = "is a folder";
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "is not a regular file";
    return -1;
  }
  const int statusFlags = fcntl(file.get(), F_GETFL);
  if (statusFlags < 0 || fcntl(file.get(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (size != nullptr) {
    *size = static_cast<uint64_t>(status.st_size);
  }
  return file.Release();
}

bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes, std::string& error) {
  bytes.clear();
  uint64_t size = 0;
  const Descriptor file(OpenRegularFile(path, O_RDONLY, 0, error, &size));
  if (file.get() < 0) {
    return false;
  }
  if (size > limit) {
    error = TooLarge(limit);
    return false;
  }
  bytes.reserve(static_cast<size_t>(size));
  char chunk[65536];
  for (;;) {
    const ssize_t count = read(file.get(), chunk, sizeof(chunk));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (count == 0) {
      return true;
    }
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<size_t>(count) > limit) {
      error = TooLarge(limit);
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(count));
  }
}

}  // namespace mivu::tools
