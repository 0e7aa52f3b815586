#pragma once

#include <mivu/AddonBase.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace tunora {

class Tunora;

// The add-on object of tivra-pvr: routes the add-on's log through the host,
// creates one PVR instance per instance of type 107 the host asks for and
// passes every add-on setting change on to them.
//
// The registry maps instance ids to the instances without owning them (the
// binding deletes an instance when the host destroys it). Its lock is held
// for the whole delivery of a setting change, so an instance cannot be
// destroyed while a settings action of it runs; creation and destruction
// wait meanwhile.
class CTunoraAddon : public mivu::addon::CAddonBase {
 public:
  CTunoraAddon() = default;
  ~CTunoraAddon() override = default;

  // Installs the log sink and prefix. Always ADDON_STATUS_SUCCESS.
  ADDON_STATUS Create() override;
  // ADDON_STATUS_RESTART_NEEDED once an instance was asked to restart (the
  // instances after it are not told), else ADDON_STATUS_SUCCESS.
  ADDON_STATUS SetSetting(const std::string& name, const mivu::addon::CSettingValue& value) override;
  // ADDON_STATUS_UNHANDLED for any type but the PVR client.
  ADDON_STATUS CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) override;
  void DestroyInstance(const mivu::addon::IInstanceInfo& info, void* handle) override;

 private:
  std::mutex m_instancesMutex;
  std::unordered_map<std::string, Tunora*> m_instances;  // guarded by m_instancesMutex
};

}  // namespace tunora
