/*
 * Ties a virtual-file-system object to the host's records. The constructor refuses a second way of
 * creating instances, then SetAddonStruct stores the object's pointers and fills the call table
 * with the static ADDON_ functions. The host's later calls go through that table, and
 * addon_instance leads them back to this object.
 */
#include "mivu/vfs/InstanceVFS.h"

#include <stdexcept>

#include "mivu/AddonBase.h"

namespace mivu::addon {

CInstanceVFS::CInstanceVFS(const IInstanceInfo& info) : IAddonInstance(info) {
  // Checked before the table is touched, so a refused object leaves no pointer to itself there.
  // Without an interface there is nothing to check.
  if (CPrivateBase::m_interface != nullptr &&
      CPrivateBase::m_interface->single_instance != nullptr) {
    throw std::logic_error(
        "mivu::addon::CInstanceVFS: Creation of multiple together with single instance way is not "
        "allowed!");
  }
  SetAddonStruct(info.GetInstanceStruct());
}

void CInstanceVFS::SetAddonStruct(MIVU_ADDON_INSTANCE_STRUCT* instance) {
  m_instanceData = instance;
  instance->instance = static_cast<IAddonInstance*>(this);
  VFS_ADDON_CALLBACKS& table = *instance->kind.vfs->to_addon;

  // Stored as a CInstanceVFS pointer, the type that Object() casts back to, whereas the record
  // above gets the IAddonInstance base pointer.
  table.addon_instance = this;
  table.open = ADDON_Open;
  table.open_for_write = ADDON_OpenForWrite;
  table.read = ADDON_Read;
  table.write = ADDON_Write;
  table.seek = ADDON_Seek;
  table.truncate = ADDON_Truncate;
  table.get_length = ADDON_GetLength;
  table.get_position = ADDON_GetPosition;
  table.get_chunk_size = ADDON_GetChunkSize;
  table.io_control_get_seek_possible = ADDON_IoControlGetSeekPossible;
  table.io_control_get_cache_status = ADDON_IoControlGetCacheStatus;
  table.io_control_set_cache_rate = ADDON_IoControlSetCacheRate;
  table.io_control_set_retry = ADDON_IoControlSetRetry;
  table.stat = ADDON_Stat;
  table.close = ADDON_Close;
  table.exists = ADDON_Exists;
  table.clear_out_idle = ADDON_ClearOutIdle;
  table.disconnect_all = ADDON_DisconnectAll;
  table.delete_it = ADDON_Delete;
  table.rename = ADDON_Rename;
  table.directory_exists = ADDON_DirectoryExists;
  table.remove_directory = ADDON_RemoveDirectory;
  table.create_directory = ADDON_CreateDirectory;
  table.get_directory = ADDON_GetDirectory;
  table.contains_files = ADDON_ContainsFiles;
  table.free_directory = ADDON_FreeDirectory;
}

}  // namespace mivu::addon
