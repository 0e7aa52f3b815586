#pragma once

// The add-on base every add-on object derives from, and the common steps of
// ADDON_Create. An add-on file's entry points look like this:
//
//   extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
//     CMyAddon* addon = mivu::addon::CreateAddonObject<CMyAddon>(interface_record);
//     if (addon == nullptr) return ADDON_STATUS_FAILED;
//     return mivu::addon::RunAddonCreate(*addon);   // or ADDON_STATUS_SUCCESS
//   }
//   extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) { ... own table ... }
//
// ADDON_GetTypeMinVersion is exported by the binding itself (TypeVersions.h).

#include <string>

#include "mivu/AddonInstance.h"
#include "mivu/ExceptionBarrier.h"
#include "mivu/InstanceInfo.h"
#include "mivu/SettingValue.h"
#include "mivu/TypeVersions.h"
#include "mivu/c-api/addon_interface.h"

namespace mivu::addon {

// Holds the one pointer to the host's interface record of this add-on file.
// Written once by ADDON_Create before anything else, never changed after.
class CPrivateBase {
 public:
  static ADDON_HOST_INTERFACE* m_interface;
};

// Base of every add-on object: the host's seven add-on callbacks land here.
class CAddonBase {
 public:
  CAddonBase() = default;
  virtual ~CAddonBase() = default;

  CAddonBase(const CAddonBase&) = delete;
  CAddonBase& operator=(const CAddonBase&) = delete;

  // Runs once after ADDON_Create, when the add-on chooses to. Default: success.
  virtual ADDON_STATUS Create();
  // An add-on setting changed. Default: ADDON_STATUS_UNHANDLED.
  virtual ADDON_STATUS SetSetting(const std::string& name, const CSettingValue& value);
  // Creates the object of one instance and stores it in `handle` (as the
  // address of its IAddonInstance base). Default: ADDON_STATUS_UNSUPPORTED.
  virtual ADDON_STATUS CreateInstance(const IInstanceInfo& info, void*& handle);
  // Told before the binding deletes the object of one instance. Default: nothing.
  virtual void DestroyInstance(const IInstanceInfo& info, void* handle);

  // Host-facing callbacks of ADDON_CALLBACKS; `addon` is the add-on object.
  // None lets an exception escape: it is logged and the failure value returned.
  static void ADDONBASE_Destroy(void* addon);
  static ADDON_STATUS ADDONBASE_CreateInstance(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance);
  static void ADDONBASE_DestroyInstance(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance);
  static ADDON_STATUS ADDONBASE_setting_change_string(void* addon, const char* name, const char* value);
  static ADDON_STATUS ADDONBASE_setting_change_boolean(void* addon, const char* name, bool value);
  static ADDON_STATUS ADDONBASE_setting_change_integer(void* addon, const char* name, int value);
  static ADDON_STATUS ADDONBASE_setting_change_float(void* addon, const char* name, float value);
};

// Steps of ADDON_Create that follow the creation of the object: fill the
// add-on callbacks (entry 0 null) and store `addon` in the interface record.
void RegisterAddonObject(ADDON_HOST_INTERFACE* interface_record, CAddonBase* addon);

// The common steps of ADDON_Create: keep the interface record, create the
// add-on object of class T, fill the add-on callbacks and store the object in
// the record. Returns the object (owned by the host from now on, deleted
// through ADDONBASE_Destroy), or null when the record is null or T's
// constructor threw (logged).
template <class T>
T* CreateAddonObject(ADDON_HOST_INTERFACE* interface_record) {
  if (interface_record == nullptr) {
    return nullptr;
  }
  CPrivateBase::m_interface = interface_record;
  T* addon = CallGuarded("ADDON_Create", static_cast<T*>(nullptr), [] { return new T(); });
  if (addon != nullptr) {
    RegisterAddonObject(interface_record, addon);
  }
  return addon;
}

// Calls addon.Create() for ADDON_Create; an exception gives ADDON_STATUS_FAILED.
ADDON_STATUS RunAddonCreate(CAddonBase& addon);

}  // namespace mivu::addon
