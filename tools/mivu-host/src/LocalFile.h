#pragma once

#include <memory>
#include <string>

#include "HostFile.h"

namespace mivu::host {

// A file of the real file system, through a POSIX descriptor.
class LocalFile : public HostFile {
 public:
  // Null when the file cannot be opened for reading or is no regular file
  // (a folder, a FIFO, a device).
  static std::unique_ptr<LocalFile> OpenForRead(const std::string& path);
  // Creates the file or, with `overwrite`, truncates an existing one; without
  // it an existing file is left alone and the open fails. Fails when the
  // folder is missing.
  static std::unique_ptr<LocalFile> OpenForWrite(const std::string& path, bool overwrite);
  ~LocalFile() override;

  int64_t Read(void* buffer, uint64_t size) override;
  int64_t Write(const void* buffer, uint64_t size) override;
  int64_t Seek(int64_t position, int whence) override;
  int64_t Length() override;

 private:
  explicit LocalFile(int descriptor) : m_descriptor(descriptor) {}
  int m_descriptor;
};

}  // namespace mivu::host
