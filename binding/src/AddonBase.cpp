/*
 * Turns the host's C callbacks into calls on the CAddonBase object and manages the instance
 * objects the host asks for. RegisterAddonObject places the ADDONBASE_ functions in the host's
 * table; each casts the opaque add-on pointer back and runs its work inside CallGuarded. A new
 * instance is requested from its parent first, then from the add-on, and is kept only if its type
 * matches the request. Destruction tells the add-on, clears the host's record and deletes the
 * object, but does nothing while the host interface names a single instance.
 */
#include "mivu/AddonBase.h"

#include "mivu/Log.h"

namespace mivu::addon {

namespace {

ADDON_STATUS DeliverSetting(void* addon, const char* name, const CSettingValue& value) {
  return static_cast<CAddonBase*>(addon)->SetSetting(name ? name : "", value);
}

// The type of the instance record an existing instance object was made for.
uint32_t TypeOfObject(void* handle) {
  // The handle must have been stored as an IAddonInstance pointer: the cast from void* adjusts no
  // address, so a pointer to another base of the object would be misread.
  return static_cast<IAddonInstance*>(handle)->GetInstanceStruct()->info->type;
}

// The null test must come before TypeOfObject, which dereferences the handle. Reuse covers the
// host's first instance record alone; another record gets a new object.
bool IsSingleInstanceReuse(MIVU_ADDON_INSTANCE_STRUCT* instance) {
  const ADDON_HOST_INTERFACE* interface_record = CPrivateBase::m_interface;
  return instance == interface_record->first_instance && interface_record->single_instance != nullptr &&
         TypeOfObject(interface_record->single_instance) == instance->info->type;
}

// Only ADDON_STATUS_UNSUPPORTED from the parent passes the request on to the add-on; another
// result, a failure included, is final. Without a parent the initial status leads straight to the
// add-on.
ADDON_STATUS CreateThroughParentOrAddon(CAddonBase& addon, const IInstanceInfo& info, void*& handle) {
  ADDON_STATUS status = ADDON_STATUS_UNSUPPORTED;
  if (void* parent = info.GetParentInstance()) {
    status = static_cast<IAddonInstance*>(parent)->CreateInstance(info, handle);
  }
  if (status == ADDON_STATUS_UNSUPPORTED) {
    status = addon.CreateInstance(info, handle);
  }
  return status;
}

ADDON_STATUS CreateInstanceObject(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance) {
  if (IsSingleInstanceReuse(instance)) {
    instance->instance = CPrivateBase::m_interface->single_instance;
    return ADDON_STATUS_SUCCESS;
  }
  const IInstanceInfo info(instance);
  // The creator writes straight into the host's record, and the null test below looks at that
  // field, so it must be null on entry for a creator that returns without setting it.
  const ADDON_STATUS status = CreateThroughParentOrAddon(*static_cast<CAddonBase*>(addon), info, instance->instance);
  if (instance->instance != nullptr) {
    if (TypeOfObject(instance->instance) == instance->info->type) {
      return status;
    }
    Log(ADDON_LOG_CRITICAL, "mivu::addon::CAddonBase CreateInstance difference between given and returned");
    void* created = instance->instance;
    instance->instance = nullptr;
    delete static_cast<IAddonInstance*>(created);
    return ADDON_STATUS_FAILED;
  }
  if (status == ADDON_STATUS_SUCCESS) {
    Log(ADDON_LOG_CRITICAL,
        "mivu::addon::CAddonBase CreateInstance returned an empty instance pointer, but reported OK!");
    return ADDON_STATUS_FAILED;
  }
  return status;
}

void DestroyInstanceObject(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance) {
  // An instance that is the add-on object itself is deleted by ADDONBASE_Destroy, so deleting it
  // here would free it twice.
  if (CPrivateBase::m_interface->single_instance != nullptr || instance->instance == addon) {
    return;
  }
  // DestroyInstance runs while the object is still alive and must not delete it, since the delete
  // follows below.
  static_cast<CAddonBase*>(addon)->DestroyInstance(IInstanceInfo(instance), instance->instance);
  // The host's record must not keep pointing at a deleted object.
  void* object = instance->instance;
  instance->instance = nullptr;
  delete static_cast<IAddonInstance*>(object);
}

}  // namespace

ADDON_STATUS CAddonBase::Create() { return ADDON_STATUS_SUCCESS; }

ADDON_STATUS CAddonBase::SetSetting(const std::string&, const CSettingValue&) { return ADDON_STATUS_UNHANDLED; }

ADDON_STATUS CAddonBase::CreateInstance(const IInstanceInfo&, void*&) { return ADDON_STATUS_UNSUPPORTED; }

void CAddonBase::DestroyInstance(const IInstanceInfo&, void*) {}

void CAddonBase::ADDONBASE_Destroy(void* addon) {
  CallGuardedVoid("ADDONBASE_Destroy", [&] { delete static_cast<CAddonBase*>(addon); });
}

ADDON_STATUS CAddonBase::ADDONBASE_CreateInstance(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance) {
  return CallGuarded("ADDONBASE_CreateInstance", ADDON_STATUS_FAILED,
                     [&] { return CreateInstanceObject(addon, instance); });
}

void CAddonBase::ADDONBASE_DestroyInstance(void* addon, MIVU_ADDON_INSTANCE_STRUCT* instance) {
  CallGuardedVoid("ADDONBASE_DestroyInstance", [&] { DestroyInstanceObject(addon, instance); });
}

ADDON_STATUS CAddonBase::ADDONBASE_setting_change_string(void* addon, const char* name, const char* value) {
  return CallGuarded("ADDONBASE_setting_change_string", ADDON_STATUS_FAILED,
                     [&] { return DeliverSetting(addon, name, CSettingValue(value ? value : "")); });
}

ADDON_STATUS CAddonBase::ADDONBASE_setting_change_boolean(void* addon, const char* name, bool value) {
  return CallGuarded("ADDONBASE_setting_change_boolean", ADDON_STATUS_FAILED,
                     [&] { return DeliverSetting(addon, name, CSettingValue::FromBool(value)); });
}

ADDON_STATUS CAddonBase::ADDONBASE_setting_change_integer(void* addon, const char* name, int value) {
  return CallGuarded("ADDONBASE_setting_change_integer", ADDON_STATUS_FAILED,
                     [&] { return DeliverSetting(addon, name, CSettingValue::FromInt(value)); });
}

ADDON_STATUS CAddonBase::ADDONBASE_setting_change_float(void* addon, const char* name, float value) {
  return CallGuarded("ADDONBASE_setting_change_float", ADDON_STATUS_FAILED,
                     [&] { return DeliverSetting(addon, name, CSettingValue::FromFloat(value)); });
}

}  // namespace mivu::addon
