#pragma once

// Base of a virtual-file-system instance (instance type 110). An add-on
// derives its instance class from CInstanceVFS, overrides the operations it
// offers and creates the object in its CreateInstance. The host calls the
// operations through the instance's call table, from several threads at
// once, and concurrently for different file handles. An exception that
// escapes an operation is logged and answered with the operation's failure
// value (null, -1, false).

#include <cstdint>
#include <string>
#include <vector>

#include "mivu/AddonInstance.h"
#include "mivu/c-api/vfs.h"
#include "mivu/vfs/CacheStatus.h"
#include "mivu/vfs/DirEntry.h"
#include "mivu/vfs/FileStatus.h"
#include "mivu/vfs/Url.h"

namespace mivu::addon {

class CInstanceVFS : public IAddonInstance {
 public:
  // The host's services of one listing, handed on unread by the binding.
  class CVFSCallbacks {
   public:
    explicit CVFSCallbacks(const VFSGetDirectoryCallbacks* callbacks) : m_callbacks(callbacks) {}
    const VFSGetDirectoryCallbacks* Get() const { return m_callbacks; }

   private:
    const VFSGetDirectoryCallbacks* m_callbacks;
  };

  // Binds the object to the info's instance record (SetAddonStruct). Throws
  // std::logic_error when the add-on runs in single-instance mode.
  explicit CInstanceVFS(const IInstanceInfo& info);
  ~CInstanceVFS() override = default;

  // Operations in the order of the instance's virtual slots; the comment
  // gives the default answer. A handle is what Open or OpenForWrite returned.
  virtual void* Open(const VFSUrl& url);                                        // null
  virtual void* OpenForWrite(const VFSUrl& url, bool overwrite);                // null
  virtual bool Close(void* handle);                                             // false
  virtual int64_t Read(void* handle, uint8_t* buffer, uint64_t size);           // -1
  virtual int64_t Write(void* handle, const uint8_t* buffer, uint64_t size);    // -1
  virtual int64_t Seek(void* handle, int64_t position, int whence);             // -1
  virtual int Truncate(void* handle, int64_t size);                             // -1
  virtual int64_t GetLength(void* handle);                                      // 0
  virtual int64_t GetPosition(void* handle);                                    // 0
  virtual int GetChunkSize(void* handle);                                       // 1
  virtual bool IoControlGetSeekPossible(void* handle);                          // false
  virtual bool IoControlGetCacheStatus(void* handle, vfs::CacheStatus& status); // false
  virtual bool IoControlSetCacheRate(void* handle, uint32_t rate);              // false
  virtual bool IoControlSetRetry(void* handle, bool retry);                     // false
  virtual int Stat(const VFSUrl& url, vfs::FileStatus& status);                 // 0
  virtual bool Exists(const VFSUrl& url);                                       // false
  virtual void ClearOutIdle();                                                  // nothing
  virtual void DisconnectAll();                                                 // nothing
  virtual bool Delete(const VFSUrl& url);                                       // false
  virtual bool Rename(const VFSUrl& url, const VFSUrl& url2);                   // false
  virtual bool DirectoryExists(const VFSUrl& url);                              // false
  virtual bool RemoveDirectory(const VFSUrl& url);                              // false
  virtual bool CreateDirectory(const VFSUrl& url);                              // false
  // Appends the folder's entries to `items`; true when it listed the folder.
  virtual bool GetDirectory(const VFSUrl& url, std::vector<vfs::CDirEntry>& items,
                            CVFSCallbacks callbacks);                           // false
  // As GetDirectory for a file holding files; also gives its root path.
  virtual bool ContainsFiles(const VFSUrl& url, std::vector<vfs::CDirEntry>& items,
                             std::string& rootPath);                            // false

  // Keeps `instance` as the instance data, stores the object as its handle
  // and fills the kind record's call table.
  void SetAddonStruct(MIVU_ADDON_INSTANCE_STRUCT* instance);

 private:
  // The host's calls, in the order of the call table; each takes the object
  // from entry 0 of the table and answers with the operation's result.
  static void* ADDON_Open(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static void* ADDON_OpenForWrite(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                  bool overwrite);
  static int64_t ADDON_Read(const AddonInstance_VFSEntry* instance, void* handle, uint8_t* buffer,
                            uint64_t size);
  static int64_t ADDON_Write(const AddonInstance_VFSEntry* instance, void* handle,
                             const uint8_t* buffer, uint64_t size);
  static int64_t ADDON_Seek(const AddonInstance_VFSEntry* instance, void* handle, int64_t position,
                            int whence);
  static int ADDON_Truncate(const AddonInstance_VFSEntry* instance, void* handle, int64_t size);
  static int64_t ADDON_GetLength(const AddonInstance_VFSEntry* instance, void* handle);
  static int64_t ADDON_GetPosition(const AddonInstance_VFSEntry* instance, void* handle);
  static int ADDON_GetChunkSize(const AddonInstance_VFSEntry* instance, void* handle);
  static bool ADDON_IoControlGetSeekPossible(const AddonInstance_VFSEntry* instance, void* handle);
  static bool ADDON_IoControlGetCacheStatus(const AddonInstance_VFSEntry* instance, void* handle,
                                            VFS_CACHE_STATUS_DATA* status);
  static bool ADDON_IoControlSetCacheRate(const AddonInstance_VFSEntry* instance, void* handle,
                                          uint32_t rate);
  static bool ADDON_IoControlSetRetry(const AddonInstance_VFSEntry* instance, void* handle,
                                      bool retry);
  static int ADDON_Stat(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                        STAT_STRUCTURE* status);
  static bool ADDON_Close(const AddonInstance_VFSEntry* instance, void* handle);
  static bool ADDON_Exists(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static void ADDON_ClearOutIdle(const AddonInstance_VFSEntry* instance);
  static void ADDON_DisconnectAll(const AddonInstance_VFSEntry* instance);
  static bool ADDON_Delete(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static bool ADDON_Rename(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                           const VFSURL* url2);
  static bool ADDON_DirectoryExists(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static bool ADDON_RemoveDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static bool ADDON_CreateDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url);
  static bool ADDON_GetDirectory(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                 VFSDirEntry** entries, int* numEntries,
                                 VFSGetDirectoryCallbacks* callbacks);
  static bool ADDON_ContainsFiles(const AddonInstance_VFSEntry* instance, const VFSURL* url,
                                  VFSDirEntry** entries, int* numEntries, char* rootPath);
  static void ADDON_FreeDirectory(const AddonInstance_VFSEntry* instance, VFSDirEntry* entries,
                                  int numEntries);

  MIVU_ADDON_INSTANCE_STRUCT* m_instanceData = nullptr;
};

}  // namespace mivu::addon
