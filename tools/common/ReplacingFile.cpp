#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FollowLinks.h"

namespace mivu::tools {

namespace {

// A stream over `descriptor`, which it then owns; null (the descriptor
// closed) with the system's reason in `error`.
std::FILE* StreamOver(int descriptor, std::string& error) {
  std::FILE* stream = fdopen(descriptor, "wb");
  if (stream == nullptr) {
    error = std::strerror(errno);
    close(descriptor);
  }
  return stream;
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& path, std::string& error, mode_t mode) {
  Discard();
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? OpenInterim(path, mode, error) : OpenInPlace(path, status.st_mode, error);
  }
  if (errno != ENOENT) {
    error = std::strerror(errno);
    return false;
  }
  return OpenInterim(path, mode, error);
}

bool ReplacingFile::OpenInPlace(const std::string& path, mode_t kind, std::string& error) {
  // Non-blocking, so that a FIFO without a reader is refused at once
  // rather than waited on; O_TRUNC as a shell redirection has it.
  const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    error = S_ISDIR(kind)                    ? "is a folder"
            : S_ISFIFO(kind) && errno == ENXIO ? "is a FIFO that nothing reads"
                                               : std::strerror(errno);
    return false;
  }
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    close(descriptor);
    return false;
  }
  m_stream = StreamOver(descriptor, error);
  return m_stream != nullptr;
}

bool ReplacingFile::OpenInterim(const std::string& path, mode_t mode, std::string& error) {
  std::string replaced;
  if (!FollowLinks(path, replaced, error)) {
    return false;
  }
  const int descriptor = m_interim.Create(replaced, mode, error);
  m_stream = descriptor >= 0 ? StreamOver(descriptor, error) : nullptr;
  if (m_stream == nullptr) {
    m_interim.Remove();
    return false;
  }
  m_replaced = replaced;
  return true;
}

bool ReplacingFile::Write(const void* data, size_t size, std::string& error) {
  if (m_stream == nullptr) {
    error = "the file is not open";
    return false;
  }
  if (std::fwrite(data, 1, size, m_stream) != size) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool ReplacingFile::Commit(std::string& error) {
  if (m_stream == nullptr) {
    error = "the file is not open";
    return false;
  }
  const bool flushed = std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(m_stream) == 0;
  const int closeError = errno;
  m_stream = nullptr;
  if (!flushed || !closed) {
    error = std::strerror(!flushed ? flushError : closeError);
    Discard();
    return false;
  }
  if (m_replaced.empty()) {
    return true;
  }
  if (std::rename(m_interim.Path().c_str(), m_replaced.c_str()) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  m_interim.Forget();
  m_replaced.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (m_stream != nullptr) {
    std::fclose(m_stream);
    m_stream = nullptr;
  }
  m_interim.Remove();
  m_replaced.clear();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error, mode_t mode) {
  ReplacingFile file;
  return file.Open(path, error, mode) && file.Write(data, size, error) && file.Commit(error);
}

}  // namespace mivu::tools
