// The answers of a virtual-file-system instance that does not override an
// operation: nothing can be opened, written, changed or listed.

#include "mivu/vfs/InstanceVFS.h"

namespace mivu::addon {

// Null is also what ADDON_Open answers when an override throws, so the host sees both cases as a
// failed open.
void* CInstanceVFS::Open(const VFSUrl&) { return nullptr; }
void* CInstanceVFS::OpenForWrite(const VFSUrl&, bool) { return nullptr; }
bool CInstanceVFS::Close(void*) { return false; }
// The value -1 matches the failure value of the trampolines; 0 would be a valid count of bytes.
int64_t CInstanceVFS::Read(void*, uint8_t*, uint64_t) { return -1; }
int64_t CInstanceVFS::Write(void*, const uint8_t*, uint64_t) { return -1; }
int64_t CInstanceVFS::Seek(void*, int64_t, int) { return -1; }
int CInstanceVFS::Truncate(void*, int64_t) { return -1; }
// An instance without an override reports length and position 0, while an override that throws
// makes the trampoline answer -1.
int64_t CInstanceVFS::GetLength(void*) { return 0; }
int64_t CInstanceVFS::GetPosition(void*) { return 0; }
// One byte is also the trampoline's answer after an exception, so the host gets a positive size in
// both cases.
int CInstanceVFS::GetChunkSize(void*) { return 1; }
bool CInstanceVFS::IoControlGetSeekPossible(void*) { return false; }
bool CInstanceVFS::IoControlGetCacheStatus(void*, vfs::CacheStatus&) { return false; }
bool CInstanceVFS::IoControlSetCacheRate(void*, uint32_t) { return false; }
bool CInstanceVFS::IoControlSetRetry(void*, bool) { return false; }
int CInstanceVFS::Stat(const VFSUrl&, vfs::FileStatus&) { return 0; }
bool CInstanceVFS::Exists(const VFSUrl&) { return false; }
void CInstanceVFS::ClearOutIdle() {}
void CInstanceVFS::DisconnectAll() {}
bool CInstanceVFS::Delete(const VFSUrl&) { return false; }
bool CInstanceVFS::Rename(const VFSUrl&, const VFSUrl&) { return false; }
bool CInstanceVFS::DirectoryExists(const VFSUrl&) { return false; }
bool CInstanceVFS::RemoveDirectory(const VFSUrl&) { return false; }
bool CInstanceVFS::CreateDirectory(const VFSUrl&) { return false; }
// Returning false makes HandOverListing stop before it writes the host's entries and count.
// ContainsFiles below relies on the same rule and also leaves the root path alone.
bool CInstanceVFS::GetDirectory(const VFSUrl&, std::vector<vfs::CDirEntry>&, CVFSCallbacks) {
  return false;
}
bool CInstanceVFS::ContainsFiles(const VFSUrl&, std::vector<vfs::CDirEntry>&, std::string&) {
  return false;
}

}  // namespace mivu::addon
