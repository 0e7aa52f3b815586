#pragma once

#include <cstdint>

namespace mivu::host {

// One open file handle of the host: what the file table's handle points to.
// Used by one thread at a time.
class HostFile {
 public:
  virtual ~HostFile() = default;
  // Bytes read, 0 at the end of data, negative on a read error.
  virtual int64_t Read(void* buffer, uint64_t size) = 0;
  virtual int64_t Write(const void* buffer, uint64_t size) = 0;
  // New position, or -1.
  virtual int64_t Seek(int64_t position, int whence) = 0;
  // Length in bytes, or -1 when unknown.
  virtual int64_t Length() = 0;
};

}  // namespace mivu::host
