#include "ReplacingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mivu::tools {

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& path, std::string& error, mode_t mode) {
  Discard();
  // One temporary name per process, so that two runs never share one.
  m_temporaryPath = path + ".partial-" + std::to_string(getpid());
  const int descriptor = open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  m_stream = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
  if (m_stream == nullptr) {
    error = std::strerror(errno);
    if (descriptor >= 0) {
      close(descriptor);
    }
    m_temporaryPath.clear();
    return false;
  }
  m_path = path;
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
  if (std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  m_temporaryPath.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (m_stream != nullptr) {
    std::fclose(m_stream);
    m_stream = nullptr;
  }
  if (!m_temporaryPath.empty()) {
    std::remove(m_temporaryPath.c_str());
    m_temporaryPath.clear();
  }
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error, mode_t mode) {
  ReplacingFile file;
  return file.Open(path, error, mode) && file.Write(data, size, error) && file.Commit(error);
}

}  // namespace mivu::tools
