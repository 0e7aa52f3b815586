#pragma once

#include <string>

#include "mivu/InstanceInfo.h"
#include "mivu/SettingValue.h"
#include "mivu/c-api/addon_base.h"

namespace mivu::addon {

// Base of every instance object. The instance kind bases (PVR client, virtual
// file system, image decoder) derive from it and continue its virtual slots.
//
// An instance object is created by an add-on's CreateInstance, which stores it
// in the handle it is given, and deleted by the binding when the host destroys
// the instance. The kind base must be the first base class of an instance
// class, so that the handle and the IAddonInstance have the same address.
class IAddonInstance {
 public:
  // Keeps the info's instance record and installs the four instance-setting
  // callbacks into its setting table. The record must outlive the object.
  explicit IAddonInstance(const IInstanceInfo& info);
  virtual ~IAddonInstance() = default;

  IAddonInstance(const IAddonInstance&) = delete;
  IAddonInstance& operator=(const IAddonInstance&) = delete;

  // Lets an instance create child instances. Default: ADDON_STATUS_UNSUPPORTED.
  virtual ADDON_STATUS CreateInstance(const IInstanceInfo& info, void*& handle);
  // A setting of this instance changed. Default: ADDON_STATUS_UNHANDLED.
  virtual ADDON_STATUS SetInstanceSetting(const std::string& name, const CSettingValue& value);

  // The host record this object was created for.
  MIVU_ADDON_INSTANCE_STRUCT* GetInstanceStruct() const { return m_instance; }

  // Host-facing callbacks; the first argument is the instance handle.
  static ADDON_STATUS INSTANCE_instance_setting_change_string(void* instance, const char* name,
                                                              const char* value);
  static ADDON_STATUS INSTANCE_instance_setting_change_boolean(void* instance, const char* name,
                                                               bool value);
  static ADDON_STATUS INSTANCE_instance_setting_change_integer(void* instance, const char* name,
                                                               int value);
  static ADDON_STATUS INSTANCE_instance_setting_change_float(void* instance, const char* name,
                                                             float value);

 private:
  MIVU_ADDON_INSTANCE_STRUCT* m_instance;
};

}  // namespace mivu::addon
