#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mivu::tools {

namespace {

// Closes the descriptor when the read is done, whatever its outcome.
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

 private:
  int m_descriptor;
};

std::string TooLarge(uint64_t limit) { return "is larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes, std::string& error) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer; it is
  // refused below before anything is read.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    error = "is a folder";
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(status.st_size) > limit) {
    error = TooLarge(limit);
    return false;
  }
  bytes.reserve(static_cast<size_t>(status.st_size));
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
