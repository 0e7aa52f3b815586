/*
 * Connects an instance object to the host's record and routes the host's setting changes to it.
 * The constructor keeps the record and fills its callback table; the host then calls one of the
 * four static functions, which wraps the value in a CSettingValue and, inside CallGuarded, hands
 * it to SetInstanceSetting. The defaults answer unhandled and unsupported, so a derived class
 * overrides only what it needs.
 */
#include "mivu/AddonInstance.h"

#include "mivu/ExceptionBarrier.h"

namespace mivu::addon {

namespace {

// The instance pointer must be the address of an IAddonInstance, since the cast from void* cannot
// check it. A null name becomes an empty string, because std::string cannot be built from null.
ADDON_STATUS DeliverInstanceSetting(void* instance, const char* name, const CSettingValue& value) {
  return static_cast<IAddonInstance*>(instance)->SetInstanceSetting(name ? name : "", value);
}

}  // namespace

IAddonInstance::IAddonInstance(const IInstanceInfo& info) : m_instance(info.GetInstanceStruct()) {
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS* callbacks = m_instance->settings;
  // A record without a settings table is accepted; its instance simply gets no setting changes
  // through these callbacks.
  if (callbacks == nullptr) {
    return;
  }
  callbacks->setting_change_string = INSTANCE_instance_setting_change_string;
  callbacks->setting_change_boolean = INSTANCE_instance_setting_change_boolean;
  callbacks->setting_change_integer = INSTANCE_instance_setting_change_integer;
  callbacks->setting_change_float = INSTANCE_instance_setting_change_float;
}

// CAddonBase takes this answer from a parent as the cue to try its own CreateInstance.
ADDON_STATUS IAddonInstance::CreateInstance(const IInstanceInfo&, void*&) { return ADDON_STATUS_UNSUPPORTED; }

ADDON_STATUS IAddonInstance::SetInstanceSetting(const std::string&, const CSettingValue&) {
  return ADDON_STATUS_UNHANDLED;
}

ADDON_STATUS IAddonInstance::INSTANCE_instance_setting_change_string(void* instance, const char* name,
                                                                     const char* value) {
  return CallGuarded("INSTANCE_instance_setting_change_string", ADDON_STATUS_FAILED,
                     [&] { return DeliverInstanceSetting(instance, name, CSettingValue(value ? value : "")); });
}

ADDON_STATUS IAddonInstance::INSTANCE_instance_setting_change_boolean(void* instance, const char* name,
                                                                      bool value) {
  return CallGuarded("INSTANCE_instance_setting_change_boolean", ADDON_STATUS_FAILED,
                     [&] { return DeliverInstanceSetting(instance, name, CSettingValue::FromBool(value)); });
}

ADDON_STATUS IAddonInstance::INSTANCE_instance_setting_change_integer(void* instance, const char* name,
                                                                      int value) {
  return CallGuarded("INSTANCE_instance_setting_change_integer", ADDON_STATUS_FAILED,
                     [&] { return DeliverInstanceSetting(instance, name, CSettingValue::FromInt(value)); });
}

ADDON_STATUS IAddonInstance::INSTANCE_instance_setting_change_float(void* instance, const char* name,
                                                                    float value) {
  return CallGuarded("INSTANCE_instance_setting_change_float", ADDON_STATUS_FAILED,
                     [&] { return DeliverInstanceSetting(instance, name, CSettingValue::FromFloat(value)); });
}

}  // namespace mivu::addon
