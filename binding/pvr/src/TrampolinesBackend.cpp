// Trampolines of the backend-wide calls: capabilities, names, drive space,
// the settings menu hook and the power-state notices.

#include <string>

#include "TrampolineSupport.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

PVR_ERROR CInstancePVRClient::ADDON_GetCapabilities(Pvr instance,
                                                    PVR_ADDON_CAPABILITIES* capabilities) {
  // The function name is taken outside the lambda, so a log line names this trampoline; inside the
  // lambda it would be operator().
  return Guard(__func__, [&] {
    // The wrapper is laid over the host's own record, so what the add-on sets arrives there
    // directly and no hand-over step follows.
    PVRCapabilities borrowed(capabilities);
    return Instance(instance).GetCapabilities(borrowed);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetBackendName(Pvr instance, char** name) {
  return Guard(__func__, [&] {
    std::string text;
    // The string is passed by reference, and the inner call has filled it before HandOverText
    // starts, so the copy holds the add-on's answer.
    return HandOverText(Instance(instance).GetBackendName(text), text, name);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetBackendVersion(Pvr instance, char** version) {
  return Guard(__func__, [&] {
    std::string text;
    return HandOverText(Instance(instance).GetBackendVersion(text), text, version);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetBackendHostname(Pvr instance, char** hostname) {
  return Guard(__func__, [&] {
    std::string text;
    return HandOverText(Instance(instance).GetBackendHostname(text), text, hostname);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetConnectionString(Pvr instance, char** connection) {
  return Guard(__func__, [&] {
    std::string text;
    return HandOverText(Instance(instance).GetConnectionString(text), text, connection);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetDriveSpace(Pvr instance, uint64_t* total, uint64_t* used) {
  // Both pointers are dereferenced before the call, so the host must pass two valid ones; the
  // add-on writes straight into them.
  return Guard(__func__, [&] { return Instance(instance).GetDriveSpace(*total, *used); });
}

PVR_ERROR CInstancePVRClient::ADDON_CallSettingsMenuHook(Pvr instance,
                                                         const PVR_MENUHOOK* menuhook) {
  return Guard(__func__, [&] {
    // The copy is a temporary that is destroyed once the call is over, so an add-on that wants to
    // keep the hook must make its own.
    return Instance(instance).CallSettingsMenuHook(CopyOf<PVRMenuhook>(menuhook));
  });
}

PVR_ERROR CInstancePVRClient::ADDON_OnSystemSleep(Pvr instance) {
  // No record or text is passed, so the add-on's result goes back to the host unchanged unless an
  // exception is caught.
  return Guard(__func__, [&] { return Instance(instance).OnSystemSleep(); });
}

PVR_ERROR CInstancePVRClient::ADDON_OnSystemWake(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).OnSystemWake(); });
}

PVR_ERROR CInstancePVRClient::ADDON_OnPowerSavingActivated(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).OnPowerSavingActivated(); });
}

PVR_ERROR CInstancePVRClient::ADDON_OnPowerSavingDeactivated(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).OnPowerSavingDeactivated(); });
}

}  // namespace mivu::addon
