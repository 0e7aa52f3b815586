// The host's calls on a virtual-file-system instance: each wraps the host's
// records, calls the object's operation and hands the result back unchanged.
// No exception reaches the host: it is logged and answered with the call's
// failure value.

#include <algorithm>
#include <climits>
#include <cstring>

#include "DirectoryArray.h"
#include "mivu/ExceptionBarrier.h"
#include "mivu/vfs/InstanceVFS.h"

namespace mivu::addon {
namespace {

// Relies on SetAddonStruct having stored a CInstanceVFS pointer in addon_instance. The cast is
// unchecked, so both places must keep using the same type.
CInstanceVFS& Object(const AddonInstance_VFSEntry* instance) {
  return *static_cast<CInstanceVFS*>(instance->to_addon->addon_instance);
}

// Runs an operation on the instance's object behind the exception barrier.
template <class Result, class Fn>
Result Call(const char* where, const AddonInstance_VFSEntry* instance, Result failure, Fn&& fn) {
  // Result is deduced from the failure value alone, which is why callers spell out
  // static_cast<void*>(nullptr) or int64_t{-1}: a bare nullptr or -1 would give another type. The
  // object is looked up inside the guarded lambda too.
  return CallGuarded(where, failure, [&] { return fn(Object(instance)); });
}

// Hands a successful listing to the host; false (out-parameters untouched)
// when the operation failed or the array cannot be built.
bool HandOverListing(bool listed, const std::vector<vfs::CDirEntry>& items, VFSDirEntry** entries,
                     int* numEntries) {
  // The host takes the count as an int, so a listing above INT_MAX is refused rather than handed
  // over with a wrong number.
  if (!listed || items.size() > static_cast<size_t>(INT_MAX)) {
    return false;
  }
  VFSDirEntry* array = vfs_listing::MakeDirectoryArray(items);
  // MakeDirectoryArray returns null both for an empty listing and when memory runs out. Only the
  // second is a failure; an empty folder is a success with null entries and a count of 0. The
  // outputs are written below this last check, so a failure never leaves them half set.
  if (array == nullptr && !items.empty()) {
    return false;
  }
  *entries = array;
  *numEntries = static_cast<int>(items.size());
  return true;
}

}  // namespace

// The operation works on a VFSUrl that owns its copy of the host's record. The copy is made inside
// the lambda, so an exception thrown while copying is answered with null as well. It is a
// temporary that ends with the call, so an override must not keep pointers into it.
void* CInstanceVFS::ADDON_Open(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS Open", instance, static_cast<void*>(nullptr),
              [&](CInstanceVFS& object) { return object.Open(VFSUrl::CopyOf(url)); });
}

void* CInstanceVFS::ADDON_OpenForWrite(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                       bool overwrite) {
  return Call("VFS OpenForWrite", instance, static_cast<void*>(nullptr), [&](CInstanceVFS& object) {
    return object.OpenForWrite(VFSUrl::CopyOf(url), overwrite);
  });
}

// The handle is whatever the object's own Open or OpenForWrite returned; it is passed through
// without being looked at. Buffer and size also go on unchecked, so an override must itself keep
// within size.
int64_t CInstanceVFS::ADDON_Read(const AddonInstance_VFSEntry* instance, void* handle,
                                 uint8_t* buffer, uint64_t size) {
  return Call("VFS Read", instance, int64_t{-1},
              [&](CInstanceVFS& object) { return object.Read(handle, buffer, size); });
}

int64_t CInstanceVFS::ADDON_Write(const AddonInstance_VFSEntry* instance, void* handle,
                                  const uint8_t* buffer, uint64_t size) {
  return Call("VFS Write", instance, int64_t{-1},
              [&](CInstanceVFS& object) { return object.Write(handle, buffer, size); });
}

int64_t CInstanceVFS::ADDON_Seek(const AddonInstance_VFSEntry* instance, void* handle,
                                 int64_t position, int whence) {
  return Call("VFS Seek", instance, int64_t{-1},
              [&](CInstanceVFS& object) { return object.Seek(handle, position, whence); });
}

int CInstanceVFS::ADDON_Truncate(const AddonInstance_VFSEntry* instance, void* handle, int64_t size) {
  return Call("VFS Truncate", instance, -1,
              [&](CInstanceVFS& object) { return object.Truncate(handle, size); });
}

// After an exception the host gets -1, which differs from the 0 of an instance that does not
// override the operation.
int64_t CInstanceVFS::ADDON_GetLength(const AddonInstance_VFSEntry* instance, void* handle) {
  return Call("VFS GetLength", instance, int64_t{-1},
              [&](CInstanceVFS& object) { return object.GetLength(handle); });
}

int64_t CInstanceVFS::ADDON_GetPosition(const AddonInstance_VFSEntry* instance, void* handle) {
  return Call("VFS GetPosition", instance, int64_t{-1},
              [&](CInstanceVFS& object) { return object.GetPosition(handle); });
}

// The failure value is 1 rather than -1, the same answer as the default operation gives.
int CInstanceVFS::ADDON_GetChunkSize(const AddonInstance_VFSEntry* instance, void* handle) {
  return Call("VFS GetChunkSize", instance, 1,
              [&](CInstanceVFS& object) { return object.GetChunkSize(handle); });
}

bool CInstanceVFS::ADDON_IoControlGetSeekPossible(const AddonInstance_VFSEntry* instance,
                                                  void* handle) {
  return Call("VFS IoControlGetSeekPossible", instance, false,
              [&](CInstanceVFS& object) { return object.IoControlGetSeekPossible(handle); });
}

bool CInstanceVFS::ADDON_IoControlGetCacheStatus(const AddonInstance_VFSEntry* instance,
                                                 void* handle, VFS_CACHE_STATUS_DATA* status) {
  return Call("VFS IoControlGetCacheStatus", instance, false, [&](CInstanceVFS& object) {
    // Wraps the host's own record. Nothing is copied back after the call, so what the operation
    // sets has to reach the record through this wrapper.
    vfs::CacheStatus borrowed(status);
    return object.IoControlGetCacheStatus(handle, borrowed);
  });
}

bool CInstanceVFS::ADDON_IoControlSetCacheRate(const AddonInstance_VFSEntry* instance, void* handle,
                                               uint32_t rate) {
  return Call("VFS IoControlSetCacheRate", instance, false,
              [&](CInstanceVFS& object) { return object.IoControlSetCacheRate(handle, rate); });
}

bool CInstanceVFS::ADDON_IoControlSetRetry(const AddonInstance_VFSEntry* instance, void* handle,
                                           bool retry) {
  return Call("VFS IoControlSetRetry", instance, false,
              [&](CInstanceVFS& object) { return object.IoControlSetRetry(handle, retry); });
}

int CInstanceVFS::ADDON_Stat(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                             STAT_STRUCTURE* status) {
  // Success is 0 here, so an exception must give something else. The status wrapper writes
  // straight into the host's record: fields set before a throw stay there, and the host should
  // read them only after a 0.
  return Call("VFS Stat", instance, -1, [&](CInstanceVFS& object) {
    vfs::FileStatus borrowed(status);
    return object.Stat(VFSUrl::CopyOf(url), borrowed);
  });
}

// A false here can mean that the object refused or that it threw; the host cannot tell the two
// apart.
bool CInstanceVFS::ADDON_Close(const AddonInstance_VFSEntry* instance, void* handle) {
  return Call("VFS Close", instance, false,
              [&](CInstanceVFS& object) { return object.Close(handle); });
}

bool CInstanceVFS::ADDON_Exists(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS Exists", instance, false,
              [&](CInstanceVFS& object) { return object.Exists(VFSUrl::CopyOf(url)); });
}

// There is no result to carry a failure value, so this goes to the void form of the barrier
// instead of Call. The object lookup still happens inside the lambda, and the host does not learn
// of an exception.
void CInstanceVFS::ADDON_ClearOutIdle(const AddonInstance_VFSEntry* instance) {
  CallGuardedVoid("VFS ClearOutIdle", [&] { Object(instance).ClearOutIdle(); });
}

void CInstanceVFS::ADDON_DisconnectAll(const AddonInstance_VFSEntry* instance) {
  CallGuardedVoid("VFS DisconnectAll", [&] { Object(instance).DisconnectAll(); });
}

bool CInstanceVFS::ADDON_Delete(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS Delete", instance, false,
              [&](CInstanceVFS& object) { return object.Delete(VFSUrl::CopyOf(url)); });
}

bool CInstanceVFS::ADDON_Rename(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                const VFSURL* url2) {
  return Call("VFS Rename", instance, false, [&](CInstanceVFS& object) {
    // Both copies are separate temporaries that live until Rename returns, even when the host
    // passes the same record twice.
    return object.Rename(VFSUrl::CopyOf(url), VFSUrl::CopyOf(url2));
  });
}

bool CInstanceVFS::ADDON_DirectoryExists(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS DirectoryExists", instance, false,
              [&](CInstanceVFS& object) { return object.DirectoryExists(VFSUrl::CopyOf(url)); });
}

bool CInstanceVFS::ADDON_RemoveDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS RemoveDirectory", instance, false,
              [&](CInstanceVFS& object) { return object.RemoveDirectory(VFSUrl::CopyOf(url)); });
}

bool CInstanceVFS::ADDON_CreateDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url) {
  return Call("VFS CreateDirectory", instance, false,
              [&](CInstanceVFS& object) { return object.CreateDirectory(VFSUrl::CopyOf(url)); });
}

// The object fills a local vector, and the host receives a malloc'ed copy of it, so the C++
// entries can go when the lambda ends. If the operation throws or returns false after adding some
// entries, the vector discards them and the host's outputs keep their old values. A listing that
// was handed over stays allocated until the host passes it to ADDON_FreeDirectory with the same
// count.
bool CInstanceVFS::ADDON_GetDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                      VFSDirEntry** entries, int* numEntries,
                                      VFSGetDirectoryCallbacks* callbacks) {
  return Call("VFS GetDirectory", instance, false, [&](CInstanceVFS& object) {
    std::vector<vfs::CDirEntry> items;
    const bool listed = object.GetDirectory(VFSUrl::CopyOf(url), items, CVFSCallbacks(callbacks));
    return HandOverListing(listed, items, entries, numEntries);
  });
}

// The caller must provide room for 1024 bytes at rootPath, as no size comes with the call. On
// failure neither the outputs nor the root path are written.
bool CInstanceVFS::ADDON_ContainsFiles(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                       VFSDirEntry** entries, int* numEntries, char* rootPath) {
  return Call("VFS ContainsFiles", instance, false, [&](CInstanceVFS& object) {
    std::vector<vfs::CDirEntry> items;
    std::string root;
    const bool listed = object.ContainsFiles(VFSUrl::CopyOf(url), items, root);
    // The listing goes first because it can still fail. What follows cannot throw, so an array
    // already handed over is never reported as a failure and lost.
    if (!HandOverListing(listed, items, entries, numEntries)) {
      return false;
    }
    constexpr size_t kRootPathSize = 1024;
    // One byte is kept for the terminator: a root of 2000 bytes is cut to 1023 with the zero at
    // index 1023, and one of 5 bytes is copied whole with the zero at index 5.
    const size_t length = std::min(root.size(), kRootPathSize - 1);
    std::memcpy(rootPath, root.data(), length);
    rootPath[length] = '\0';
    return true;
  });
}

// The array was allocated with malloc on this side, so it has to be freed here and not by the
// host's own runtime. The count must be the one handed out with the array, since it decides how
// many entries are visited. No object is needed, and freeing throws nothing, so the call skips the
// barrier.
void CInstanceVFS::ADDON_FreeDirectory(const AddonInstance_VFSEntry*, VFSDirEntry* entries,
                                       int numEntries) {
  vfs_listing::FreeDirectoryArray(entries, numEntries);
}

}  // namespace mivu::addon
