/*
 * Calls a virtual-file-system add-on through its function table, passing the instance's kind
 * record along each time. Before a call goes out, MayCall checks that the host is not already
 * inside a call from the add-on; a refused call gives the same kind of result as a failed one.
 * Directory listings are copied into the host's own types, and ReadFile is built from the single
 * file calls.
 */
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
  // A null property array counts as empty, whatever num_props says.
  for (uint32_t i = 0; entry.properties != nullptr && i < entry.num_props; ++i) {
    copy.properties.emplace_back(Text(entry.properties[i].name), Text(entry.properties[i].val));
  }
  return copy;
}

}  // namespace

// The cast is unchecked: the instance must be of the VFS kind, whose record has this type.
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

// On failure `entries` keeps its old content; on success it is replaced, not added to.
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
  // The array goes back to the add-on that made it, and only after its texts have been copied.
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

// `bytes` is overwritten from its start. If opening fails it is left alone; if a read fails it
// holds what came before the failure, and the result is false.
bool VfsClient::ReadFile(VfsUrl& url, std::vector<uint8_t>& bytes) {
  void* file = Open(url);
  if (file == nullptr) {
    return false;
  }
  // The rest of the length the add-on tells in one read, then a read that
  // should find the end; 64 KiB steps when the length is unknown or passed.
  // The vector is only grown, so memory a caller reuses is not touched again.
  const int64_t length = GetLength(file);
  constexpr size_t kStep = 65536;
  size_t filled = 0;
  bool ok = true;
  for (;;) {
    // With a length of 100000 the first step asks for 100000 bytes; once they are in, the next
    // asks for 65536 and should return 0.
    const size_t step = length > 0 && static_cast<uint64_t>(length) > filled
                            ? static_cast<size_t>(length) - filled : kStep;
    if (bytes.size() < filled + step) {
      bytes.resize(filled + step);
    }
    const int64_t count = Read(file, bytes.data() + filled, step);
    if (count <= 0) {
      // Zero is the end of the file, a negative count an error.
      ok = count == 0;
      break;
    }
    filled += static_cast<size_t>(count);
  }
  // Cuts off the unused part of the last step and any longer content the caller's vector had
  // before.
  bytes.resize(filled);
  Close(file);
  return ok;
}

}  // namespace mivu::host
