// Trampolines of the timer calls.

#include <vector>

#include "TrampolineSupport.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

// Timer types go back through ADDON_FreeTimerTypes, which frees what each entry holds, then the
// entry, then the array. If the override throws, the host is left with the count of 0 set on
// entry.
PVR_ERROR CInstancePVRClient::ADDON_GetTimerTypes(Pvr instance, PVR_TIMER_TYPE_ARRAY* types,
                                                  unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVRTimerType> list;
    const PVR_ERROR result = Instance(instance).GetTimerTypes(list);
    return HandOverList(result, list, types, count);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetTimersAmount(Pvr instance, int* amount) {
  return Guard(__func__, [&] { return Instance(instance).GetTimersAmount(*amount); });
}

PVR_ERROR CInstancePVRClient::ADDON_GetTimers(Pvr instance, PVR_HANDLE handle) {
  return Guard(__func__, [&] {
    // The set is gone once the override has returned, so timers have to be added during the call.
    PVRTimersResultSet results(instance, handle);
    return Instance(instance).GetTimers(results);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_AddTimer(Pvr instance, const PVR_TIMER* timer) {
  return Guard(__func__, [&] { return Instance(instance).AddTimer(CopyOf<PVRTimer>(timer)); });
}

// Only the override interprets forceDelete; the flag changes nothing in this layer.
PVR_ERROR CInstancePVRClient::ADDON_DeleteTimer(Pvr instance, const PVR_TIMER* timer,
                                                bool forceDelete) {
  return Guard(__func__, [&] {
    return Instance(instance).DeleteTimer(CopyOf<PVRTimer>(timer), forceDelete);
  });
}

// Receives just the one record, as adding does, so the override has to tell which timer to change
// from the fields of that record.
PVR_ERROR CInstancePVRClient::ADDON_UpdateTimer(Pvr instance, const PVR_TIMER* timer) {
  return Guard(__func__, [&] { return Instance(instance).UpdateTimer(CopyOf<PVRTimer>(timer)); });
}

PVR_ERROR CInstancePVRClient::ADDON_CallTimerMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                                      const PVR_TIMER* timer) {
  return Guard(__func__, [&] {
    return Instance(instance).CallTimerMenuHook(CopyOf<PVRMenuhook>(menuhook),
                                                CopyOf<PVRTimer>(timer));
  });
}

}  // namespace mivu::addon
