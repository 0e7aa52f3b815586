// The entry points of the tivra-pvr add-on file.
#include "addon/TunoraAddon.h"

extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
  tunora::CTunoraAddon* addon = mivu::addon::CreateAddonObject<tunora::CTunoraAddon>(interface_record);
  // Without an object there is nothing for RunAddonCreate to run on.
  if (addon == nullptr) return ADDON_STATUS_FAILED;
  return mivu::addon::RunAddonCreate(*addon);
}

// Types without a case, such as 2 and 110, answer "0.0.0". TunoraAddonTest repeats these strings,
// so a change here needs one there.
extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) {
  switch (type) {
    case 0:
      return "2.0.4";
    case 1:
      return "5.15.1";
    case 3:
      return "1.0.6";
    case 4:
      return "1.0.4";
    case 5:
      return "1.1.11";
    case 6:
      return "1.0.4";
    case ADDON_INSTANCE_PVR:
      return "9.2.1";
    default:
      return "0.0.0";
  }
}
