// The add-on file of the PVR spy: instance id "base" gives an instance that
// offers only the three operations every PVR add-on must; any other id gives
// the spy (SpyInstance.h).

#include "SpyInstance.h"
#include "mivu/AddonBase.h"

namespace spy {
namespace {

class BaseOnlyInstance : public CInstancePVRClient {
 public:
  using CInstancePVRClient::CInstancePVRClient;

  PVR_ERROR GetCapabilities(PVRCapabilities&) override { return PVR_ERROR_NONE; }
  PVR_ERROR GetBackendName(std::string& name) override {
    name = "Base";
    return PVR_ERROR_NONE;
  }
  PVR_ERROR GetBackendVersion(std::string& version) override {
    version = "0.0.1";
    return PVR_ERROR_NONE;
  }
};

class SpyAddon : public CAddonBase {
 public:
  ADDON_STATUS CreateInstance(const IInstanceInfo& info, void*& handle) override {
    if (info.GetType() != ADDON_INSTANCE_PVR) {
      return ADDON_STATUS_UNHANDLED;
    }
    CInstancePVRClient* instance =
        info.GetId() == "base" ? static_cast<CInstancePVRClient*>(new BaseOnlyInstance(info))
                               : new SpyInstance(info);
    handle = static_cast<IAddonInstance*>(instance);
    return ADDON_STATUS_SUCCESS;
  }
};

}  // namespace
}  // namespace spy

extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
  auto* addon = mivu::addon::CreateAddonObject<spy::SpyAddon>(interface_record);
  return addon != nullptr ? ADDON_STATUS_SUCCESS : ADDON_STATUS_FAILED;
}

extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) {
  return type == ADDON_INSTANCE_PVR ? "9.2.0" : "0.0.0";
}
