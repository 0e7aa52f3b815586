/*
 * Wraps one host file handle, kept in m_file, which a plain open or CURLCreate fills and Close
 * empties. A transfer that needs options goes through CURLCreate, then CURLAddOption, then
 * CURLOpen, before it is read. Each way of opening closes the previous handle first, so one object
 * can be used for several files in turn. Without a handle the calls that need one report false or
 * -1 and do not reach the host.
 */
#include "mivu/vfs/File.h"

#include "HostAccess.h"
#include "mivu/Filesystem.h"
#include "mivu/Log.h"

namespace mivu::vfs {

using addon::detail::Host;
using addon::detail::HostFiles;
using addon::detail::HostHandle;

namespace {

constexpr size_t kReadChunk = 4096;

}  // namespace

CFile::~CFile() { Close(); }

bool CFile::OpenFile(const std::string& path, unsigned int flags) {
  Close();
  m_file = HostFiles().open_file(HostHandle(), path.c_str(), flags);
  return m_file != nullptr;
}

bool CFile::OpenFileForWrite(const std::string& path, bool overwrite) {
  Close();
  m_file = HostFiles().open_file_for_write(HostHandle(), path.c_str(), overwrite);
  if (m_file != nullptr) {
    return true;
  }
  // The first try failed, perhaps because the folder is missing: for "a/b/c.txt" this looks for
  // "a/b/", creates it if needed, and tries once more.
  const std::string folder = GetDirectoryName(path);
  if (!DirectoryExists(folder) && !MakeDirectory(folder)) {
    return false;
  }
  m_file = HostFiles().open_file_for_write(HostHandle(), path.c_str(), overwrite);
  return m_file != nullptr;
}

bool CFile::CURLCreate(const std::string& url) {
  Close();
  m_file = HostFiles().curl_create(HostHandle(), url.c_str());
  return m_file != nullptr;
}

bool CFile::CURLAddOption(CURLOptionType type, const std::string& name, const std::string& value) {
  if (m_file == nullptr) {
    Log(ADDON_LOG_ERROR, "mivu::vfs::CURLCreate(...) needed to call before!");
    return false;
  }
  return HostFiles().curl_add_option(HostHandle(), m_file, static_cast<int32_t>(type), name.c_str(), value.c_str());
}

// A failed open keeps the handle from CURLCreate; Close, the next open or the destructor releases
// it.
bool CFile::CURLOpen(unsigned int flags) {
  if (m_file == nullptr) {
    Log(ADDON_LOG_ERROR, "mivu::vfs::CURLCreate(...) needed to call before!");
    return false;
  }
  return HostFiles().curl_open(HostHandle(), m_file, flags);
}

int64_t CFile::Read(void* buffer, size_t size) {
  if (m_file == nullptr) {
    return -1;
  }
  return HostFiles().read_file(HostHandle(), m_file, buffer, size);
}

int64_t CFile::Write(const void* buffer, size_t size) {
  if (m_file == nullptr) {
    return -1;
  }
  return HostFiles().write_file(HostHandle(), m_file, buffer, size);
}

int64_t CFile::Seek(int64_t position, int whence) {
  if (m_file == nullptr) {
    return -1;
  }
  return HostFiles().seek(HostHandle(), m_file, position, whence);
}

int64_t CFile::GetLength() const {
  if (m_file == nullptr) {
    return -1;
  }
  return HostFiles().get_file_length(HostHandle(), m_file);
}

// Reads from the current position, not from the start. A short read does not end the loop, only a
// count of 0 does. On an error `data` keeps the bytes read so far; with no file open, Read gives
// -1 at once and `data` stays empty.
bool CFile::ReadAll(std::string& data) {
  data.clear();
  char chunk[kReadChunk];
  for (;;) {
    const int64_t count = Read(chunk, sizeof(chunk));
    if (count == 0) {
      return true;
    }
    if (count < 0) {
      Log(ADDON_LOG_ERROR, "mivu::vfs::CFile::ReadAll: read error after %zu bytes", data.size());
      return false;
    }
    data.append(chunk, static_cast<size_t>(count));
  }
}

void CFile::Close() {
  if (m_file != nullptr) {
    HostFiles().close_file(HostHandle(), m_file);
    // Makes a second Close harmless, such as the destructor's after an explicit one; the host
    // would otherwise get the same handle twice.
    m_file = nullptr;
  }
}

}  // namespace mivu::vfs
