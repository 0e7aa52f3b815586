#pragma once

// The host's calls into one virtual-file-system instance, and the URLs it
// hands them. Listings come back as host copies, the add-on's array already
// returned through its free call.
//
// A call made from inside a call the add-on made to the host is refused
// (logged; the call's failure value).

#include <cstdint>
#include <string>
#include <vector>

#include "mivu/c-api/vfs.h"
#include "mivuhost/AddonInstance.h"

namespace mivu::host {

class Host;

// A URL the way the host splits it for a virtual-file-system add-on. Owns
// its texts; Record() points into them.
class VfsUrl {
 public:
  // A file shown as a folder: "<protocol>://<percent-encoded path>/", with
  // the encoded path as host part and an empty file name.
  static VfsUrl Folder(const std::string& protocol, const std::string& path);
  // The entry `name` inside the folder `folder`.
  static VfsUrl Entry(const VfsUrl& folder, const std::string& name);
  // Arbitrary parts, for tests of the add-on's decoding.
  VfsUrl(std::string url, std::string hostname, std::string filename);

  const std::string& Url() const { return m_url; }
  const std::string& Hostname() const { return m_hostname; }
  const std::string& Filename() const { return m_filename; }
  // Valid while this object lives unchanged.
  const VFSURL* Record();

 private:
  std::string m_url;
  std::string m_hostname;
  std::string m_filename;
  VFSURL m_record{};
};

// Every byte but the unreserved ones (letters, digits, "-_.~") as "%XX".
std::string PercentEncode(const std::string& text);

struct VfsDirEntry {
  std::string label;
  std::string title;
  std::string path;
  bool folder = false;
  int64_t size = 0;
  int64_t date = 0;
  std::vector<std::pair<std::string, std::string>> properties;
};

class VfsClient {
 public:
  // `instance` must be a virtual-file-system instance the add-on created;
  // both must outlive this object.
  VfsClient(AddonInstance& instance, Host& host);

  // The add-on's table and kind record, for calls without a helper here.
  const VFS_ADDON_CALLBACKS& Table() const { return *m_record->to_addon; }
  const AddonInstance_VFSEntry* KindRecord() const { return m_record; }

  // False (entries untouched) when the add-on does not list the folder.
  bool GetDirectory(VfsUrl& url, std::vector<VfsDirEntry>& entries);
  // 0 with `status` filled, or the add-on's failure answer.
  int Stat(VfsUrl& url, STAT_STRUCTURE& status);
  bool Exists(VfsUrl& url);
  bool DirectoryExists(VfsUrl& url);

  void* Open(VfsUrl& url);
  int64_t Read(void* file, uint8_t* buffer, uint64_t size);
  int64_t Seek(void* file, int64_t position, int whence);
  int64_t GetLength(void* file);
  int64_t GetPosition(void* file);
  bool Close(void* file);

  // Open, read to the end, Close; `bytes` holds what was read. Reads ask for
  // the length the add-on tells, or 64 KiB, and the vector's memory is reused
  // (a caller copying many files keeps one vector). False when the open
  // fails or a read reports an error.
  bool ReadFile(VfsUrl& url, std::vector<uint8_t>& bytes);

 private:
  bool MayCall(const char* what);

  const AddonInstance_VFSEntry* m_record;
  Host& m_host;
};

}  // namespace mivu::host
