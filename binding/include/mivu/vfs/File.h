#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "mivu/c-api/filesystem.h"

namespace mivu::vfs {

// Option types of CFile::CURLAddOption.
enum class CURLOptionType : int32_t {
  // "connection-timeout", "acceptencoding", "postdata" (Base64 body: POST), "customrequest".
  Protocol = ADDON_CURL_OPTION_PROTOCOL,
  // A request header.
  Header = ADDON_CURL_OPTION_HEADER,
};

// One host file handle: a local file or an HTTP resource read or written
// through the host. Closed when the object dies. Belongs to one thread at a
// time: an owner that shares it must serialise the calls.
//
// An HTTP request: CURLCreate(url), CURLAddOption per header and protocol
// option, CURLOpen(ADDON_READ_NO_CACHE), then Read (or ReadAll).
class CFile {
 public:
  CFile() = default;
  virtual ~CFile();

  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a path or URL for reading (an open handle is closed first).
  bool OpenFile(const std::string& path, unsigned int flags = 0);
  // Opens a path for writing; creates a missing parent folder and tries once more.
  bool OpenFileForWrite(const std::string& path, bool overwrite = false);
  // Makes an HTTP handle for `url` (an open handle is closed first).
  bool CURLCreate(const std::string& url);
  // Need a handle from CURLCreate: without one, log an error and return false.
  bool CURLAddOption(CURLOptionType type, const std::string& name, const std::string& value);
  // Sends the request; false when unreachable or the status is 400 or above.
  // A failed request keeps the handle until Close or destruction.
  bool CURLOpen(unsigned int flags = 0);

  // The host's results; -1 when no handle is open. Read returns 0 at the end
  // of data and a negative count on a read error.
  int64_t Read(void* buffer, size_t size);
  int64_t Write(const void* buffer, size_t size);
  int64_t Seek(int64_t position, int whence = SEEK_SET);
  int64_t GetLength() const;

  // Reads from the current position to the end of data into `data`
  // (replacing it), 4096 bytes at a time. A read error is a failure (logged),
  // not the end of data: returns false.
  bool ReadAll(std::string& data);

  // Closes the handle; harmless when closed.
  void Close();
  bool IsOpen() const { return m_file != nullptr; }

 private:
  void* m_file = nullptr;
};

}  // namespace mivu::vfs
