// The release functions: the host hands back what the add-on returned. Each
// releases only what the add-on allocated, which is why the host zero-fills
// the records it passes to be filled; records the host owns are not deleted.

#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

PVR_ERROR CInstancePVRClient::ADDON_FreeCapabilities(Pvr, PVR_ADDON_CAPABILITIES* capabilities) {
  if (capabilities != nullptr) {
    PVRCapabilities::FreeResources(capabilities);
  }
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeTimerTypes(Pvr, PVR_TIMER_TYPE_ARRAY types,
                                                   unsigned int count) {
  if (types == nullptr) {
    return PVR_ERROR_NONE;
  }
  for (unsigned int i = 0; i < count; ++i) {
    if (types[i] != nullptr) {
      PVRTimerType::FreeResources(types[i]);
      delete types[i];
    }
  }
  delete[] types;
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeProperties(Pvr, PVR_NAMED_VALUE_ARRAY properties,
                                                   unsigned int count) {
  if (properties == nullptr) {
    return PVR_ERROR_NONE;
  }
  for (unsigned int i = 0; i < count; ++i) {
    if (properties[i] != nullptr) {
      PVRStreamProperty::FreeResources(properties[i]);
      delete properties[i];
    }
  }
  delete[] properties;
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeDescrambleInfo(Pvr, PVR_DESCRAMBLE_INFO* info) {
  if (info != nullptr) {
    PVRDescrambleInfo::FreeResources(info);
  }
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeSignalStatus(Pvr, PVR_SIGNAL_STATUS* status) {
  if (status != nullptr) {
    PVRSignalStatus::FreeResources(status);
  }
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeEdlEntries(Pvr, PVR_EDL_ENTRY_ARRAY edl,
                                                   unsigned int count) {
  if (edl == nullptr) {
    return PVR_ERROR_NONE;
  }
  for (unsigned int i = 0; i < count; ++i) {
    delete edl[i];
  }
  delete[] edl;
  return PVR_ERROR_NONE;
}

PVR_ERROR CInstancePVRClient::ADDON_FreeString(Pvr, char* text) {
  delete[] text;
  return PVR_ERROR_NONE;
}

}  // namespace mivu::addon
