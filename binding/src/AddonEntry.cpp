// The common steps of ADDON_Create and the exported minimum-version table.
// Both live in this one file so that every add-on that starts through
// CreateAddonObject also links (and exports) ADDON_GetTypeMinVersion.

#include "mivu/AddonBase.h"

namespace mivu::addon {

ADDON_HOST_INTERFACE* CPrivateBase::m_interface = nullptr;

void RegisterAddonObject(ADDON_HOST_INTERFACE* interface_record, CAddonBase* addon) {
  ADDON_CALLBACKS* callbacks = interface_record->to_addon;
  callbacks->reserved_0 = nullptr;
  callbacks->destroy = CAddonBase::ADDONBASE_Destroy;
  callbacks->create_instance = CAddonBase::ADDONBASE_CreateInstance;
  callbacks->destroy_instance = CAddonBase::ADDONBASE_DestroyInstance;
  callbacks->setting_change_string = CAddonBase::ADDONBASE_setting_change_string;
  callbacks->setting_change_boolean = CAddonBase::ADDONBASE_setting_change_boolean;
  callbacks->setting_change_integer = CAddonBase::ADDONBASE_setting_change_integer;
  callbacks->setting_change_float = CAddonBase::ADDONBASE_setting_change_float;
  interface_record->addon = addon;
}

ADDON_STATUS RunAddonCreate(CAddonBase& addon) {
  return CallGuarded("ADDON_Create", ADDON_STATUS_FAILED, [&] { return addon.Create(); });
}

}  // namespace mivu::addon

extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeMinVersion(int type) {
  return mivu::addon::GetTypeMinVersion(type);
}
