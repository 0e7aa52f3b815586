#include "mivuhost/VfsClient.h"

#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"

namespace mivu::host {
namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

VfsDirEntry CopyEntry(const VFSDirEntry& entry) {
  VfsDirEntry copy;
  copy.label = Text(entry.label);
  copy.title = Text(entry.title);
  copy.path = Text(entry.path);
  copy.folder = entry.folder;
  copy.size = entry.size;
  copy.date = entry.date_time;
  for (uint32_t i = 0; entry.properties != nullptr && i < entry.num_props; ++i) {
    copy.properties.emplace_back(Text(entry.properties[i].name), Text(entry.properties[i].val));
  }
  return copy;
}

}  // namespace

VfsClient::VfsClient(AddonInstance& instance, Host& host)
    : m_record(static_cast<const AddonInstance_VFSEntry*>(instance.KindRecordPointer())), m_host(host) {}

bool VfsClient::MayCall(const char* what) {
  if (HostCallScope::Active()) {
    m_host.Log().Add(ADDON_LOG_ERROR,
                     std::string("mivu-host: refused to call the add-on (") + what + ") from inside its own call");
    return false;
  }
  return true;
}

bool VfsClient::GetDirectory(VfsUrl& url, std::vector<VfsDirEntry>& entries) {
  if (!MayCall("GetDirectory")) {
    return false;
  }
  VFSDirEntry* array = nullptr;
  int count = 0;
  if (!Table().get_directory(m_record, url.Record(), &array, &count, nullptr)) {
    return false;
  }
  entries.clear();
  for (int i = 0; i < count; ++i) {
    entries.push_back(CopyEntry(array[i]));
  }
  Table().free_directory(m_record, array, count);
  return true;
}

int VfsClient::Stat(VfsUrl& url, STAT_STRUCTURE& status) {
  return MayCall("Stat") ? Table().stat(m_record, url.Record(), &status) : -1;
}

bool VfsClient::Exists(VfsUrl& url) {
  return MayCall("Exists") && Table().exists(m_record, url.Record());
}

bool VfsClient::DirectoryExists(VfsUrl& url) {
  return MayCall("DirectoryExists") && Table().directory_exists(m_record, url.Record());
}

void* VfsClient::Open(VfsUrl& url) { return MayCall("Open") ? Table().open(m_record, url.Record()) : nullptr; }

int64_t VfsClient::Read(void* file, uint8_t* buffer, uint64_t size) {
  return MayCall("Read") ? Table().read(m_record, file, buffer, size) : -1;
}

int64_t VfsClient::Seek(void* file, int64_t position, int whence) {
  return MayCall("Seek") ? Table().seek(m_record, file, position, whence) : -1;
}

int64_t VfsClient::GetLength(void* file) { return MayCall("GetLength") ? Table().get_length(m_record, file) : -1; }

int64_t VfsClient::GetPosition(void* file) {
  return MayCall("GetPosition") ? Table().get_position(m_record, file) : -1;
}

bool VfsClient::Close(void* file) { return MayCall("Close") && Table().close(m_record, file); }

bool VfsClient::ReadFile(VfsUrl& url, std::vector<uint8_t>& bytes) {
  void* file = Open(url);
  if (file == nullptr) {
    return false;
  }
  bytes.clear();
  constexpr size_t kStep = 65536;
  bool ok = true;
  for (;;) {
    const size_t filled = bytes.size();
    bytes.resize(filled + kStep);
    const int64_t count = Read(file, bytes.data() + filled, kStep);
    bytes.resize(filled + static_cast<size_t>(count > 0 ? count : 0));
    if (count <= 0) {
      ok = count == 0;
      break;
    }
  }
  Close(file);
  return ok;
}

}  // namespace mivu::host
