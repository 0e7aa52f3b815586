#include "ReplacingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file-rules/follow_links.h"

namespace mivu::tools {

namespace {

// A stream over `descriptor`, which it then owns; null (the descriptor
// closed) with errno set.
std::FILE* StreamOver(int descriptor) {
  std::FILE* stream = fdopen(descriptor, "wb");
  if (stream == nullptr) {
    const int reason = errno;
    close(descriptor);
    errno = reason;
  }
  return stream;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a file cannot be made or looked up at a path because of its
// folder: missing, no folder, not writable or searchable, read-only.
bool FolderRefuses(int reason) {
  return reason == ENOENT || reason == ENOTDIR || reason == EACCES || reason == EPERM || reason == EROFS;
}

std::string IntoFolder(const std::string& path, int reason) {
  return "cannot write into " + FolderOf(path) + ": " + std::strerror(reason);
}

// The replaced file's owner and group, where the process may set them (the
// group alone when only that is allowed).
void KeepOwner(int descriptor, const struct stat& replaced) {
  if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    // Another's file in the process's folder becomes the process's own.
  }
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

std::string ReplacingFile::Failure(const std::string& reason) const { return "cannot write " + m_path + ": " + reason; }

bool ReplacingFile::Open(const std::string& path, std::string& error, FileAccess access) {
  Discard();
  m_path = path;
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? OpenInterim(access, &status, error) : OpenInPlace(status.st_mode, error);
  }
  if (errno == ENOENT) {
    return OpenInterim(access, nullptr, error);
  }
  error = errno == EACCES || errno == ENOTDIR ? IntoFolder(path, errno) : Failure(std::strerror(errno));
  return false;
}

bool ReplacingFile::Seekable() const { return m_stream != nullptr && lseek(fileno(m_stream), 0, SEEK_CUR) >= 0; }

bool ReplacingFile::OpenInPlace(mode_t kind, std::string& error) {
  // Non-blocking, so that a FIFO without a reader is refused at once
  // rather than waited on; O_TRUNC as a shell redirection has it.
  const int descriptor = open(m_path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    error = Failure(S_ISDIR(kind)                      ? "is a folder"
                    : S_ISFIFO(kind) && errno == ENXIO ? "is a FIFO that nothing reads"
                                                       : std::strerror(errno));
    return false;
  }
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = Failure(std::strerror(errno));
    close(descriptor);
    return false;
  }
  m_stream = StreamOver(descriptor);
  if (m_stream == nullptr) {
    error = Failure(std::strerror(errno));
  }
  return m_stream != nullptr;
}

bool ReplacingFile::OpenInterim(FileAccess access, const struct stat* replacedStatus, std::string& error) {
  std::string replaced;
  std::string reason;
  if (!file_rules::FollowLinks(m_path, replaced, reason)) {
    error = Failure(reason);
    return false;
  }
  // The interim name is cut to fit; the file's own name must fit as it is.
  if (replaced.size() - replaced.rfind('/') - 1 > NAME_MAX) {
    error = Failure(std::strerror(ENAMETOOLONG));
    return false;
  }
  // Private until it has the replaced file's owner and bits.
  const bool shared = replacedStatus == nullptr && access == FileAccess::kShared;
  const int descriptor = m_interim.Create(replaced, shared ? 0666 : 0600);
  if (descriptor < 0) {
    error = FolderRefuses(errno) ? IntoFolder(replaced, errno) : Failure(std::strerror(errno));
    return false;
  }
  if (replacedStatus != nullptr) {
    KeepOwner(descriptor, *replacedStatus);
    m_keptMode = replacedStatus->st_mode & (access == FileAccess::kOwnerOnly ? 07700 : 07777);
  }
  m_stream = StreamOver(descriptor);
  if (m_stream == nullptr) {
    error = Failure(std::strerror(errno));
    m_interim.Remove();
    return false;
  }
  m_replaced = replaced;
  return true;
}

bool ReplacingFile::Write(const void* data, size_t size, std::string& error) {
  if (m_stream == nullptr) {
    error = Failure("the file is not open");
    return false;
  }
  if (std::fwrite(data, 1, size, m_stream) != size) {
    error = Failure(std::strerror(errno));
    return false;
  }
  return true;
}

bool ReplacingFile::Commit(std::string& error) {
  if (m_stream == nullptr) {
    error = Failure("the file is not open");
    return false;
  }
  // The bits once every byte is written: a write clears the set-user-ID
  // and set-group-ID bits, as a change of owner does.
  const bool flushed = std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0 &&
                       (!m_keptMode || fchmod(fileno(m_stream), *m_keptMode) == 0);
  const int flushError = errno;
  const bool closed = std::fclose(m_stream) == 0;
  const int closeError = errno;
  m_stream = nullptr;
  if (!flushed || !closed) {
    error = Failure(std::strerror(!flushed ? flushError : closeError));
    Discard();
    return false;
  }
  if (m_replaced.empty()) {
    return true;
  }
  if (std::rename(m_interim.Path().c_str(), m_replaced.c_str()) != 0) {
    error = Failure(std::strerror(errno));
    Discard();
    return false;
  }
  m_interim.Forget();
  m_replaced.clear();
  m_keptMode.reset();
  return true;
}

void ReplacingFile::Discard() {
  if (m_stream != nullptr) {
    std::fclose(m_stream);
    m_stream = nullptr;
  }
  m_interim.Remove();
  m_replaced.clear();
  m_keptMode.reset();
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error, FileAccess access) {
  ReplacingFile file;
  return file.Open(path, error, access) && file.Write(data, size, error) && file.Commit(error);
}

}  // namespace mivu::tools
