// Trampolines of the programme-guide calls.

#include <vector>

#include "TrampolineSupport.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

// start and end go through unchanged and unchecked; a reversed range, such as start 10 and end 5,
// reaches the override as it is. Tags are returned through the result set, which exists only until
// the override returns.
PVR_ERROR CInstancePVRClient::ADDON_GetEPGForChannel(Pvr instance, PVR_HANDLE handle,
                                                     int channelUid, int64_t start, int64_t end) {
  return Guard(__func__, [&] {
    PVREPGTagsResultSet results(instance, handle);
    return Instance(instance).GetEPGForChannel(channelUid, start, end, results);
  });
}

// Two answers come back: the PVR_ERROR says whether the question could be answered, and
// *recordable holds the answer itself. The flag is not preset here, so it means something only if
// the override has written it.
PVR_ERROR CInstancePVRClient::ADDON_IsEPGTagRecordable(Pvr instance, const EPG_TAG* tag,
                                                       bool* recordable) {
  return Guard(__func__, [&] {
    return Instance(instance).IsEPGTagRecordable(CopyOf<PVREPGTag>(tag), *recordable);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_IsEPGTagPlayable(Pvr instance, const EPG_TAG* tag,
                                                     bool* playable) {
  return Guard(__func__, [&] {
    return Instance(instance).IsEPGTagPlayable(CopyOf<PVREPGTag>(tag), *playable);
  });
}

// The entries given to the host are released by ADDON_FreeEdlEntries, which deletes each one and
// then the array, and frees nothing inside an entry.
PVR_ERROR CInstancePVRClient::ADDON_GetEPGTagEdl(Pvr instance, const EPG_TAG* tag,
                                                 PVR_EDL_ENTRY_ARRAY* edl, unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVREDLEntry> list;
    const PVR_ERROR result = Instance(instance).GetEPGTagEdl(CopyOf<PVREPGTag>(tag), list);
    return HandOverList(result, list, edl, count);
  });
}

// An exception thrown by the override skips HandOverList, so the host then finds the 0 written to
// *count up front, while *properties is left as it was.
PVR_ERROR CInstancePVRClient::ADDON_GetEPGTagStreamProperties(Pvr instance, const EPG_TAG* tag,
                                                              PVR_NAMED_VALUE_ARRAY* properties,
                                                              unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVRStreamProperty> list;
    const PVR_ERROR result =
        Instance(instance).GetEPGTagStreamProperties(CopyOf<PVREPGTag>(tag), list);
    return HandOverList(result, list, properties, count);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_SetEPGMaxPastDays(Pvr instance, int pastDays) {
  return Guard(__func__, [&] { return Instance(instance).SetEPGMaxPastDays(pastDays); });
}

PVR_ERROR CInstancePVRClient::ADDON_SetEPGMaxFutureDays(Pvr instance, int futureDays) {
  return Guard(__func__, [&] { return Instance(instance).SetEPGMaxFutureDays(futureDays); });
}

PVR_ERROR CInstancePVRClient::ADDON_CallEPGMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                                    const EPG_TAG* tag) {
  return Guard(__func__, [&] {
    return Instance(instance).CallEPGMenuHook(CopyOf<PVRMenuhook>(menuhook),
                                              CopyOf<PVREPGTag>(tag));
  });
}

}  // namespace mivu::addon
