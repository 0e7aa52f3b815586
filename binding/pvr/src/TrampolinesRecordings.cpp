// Trampolines of the recording calls.

#include <vector>

#include "TrampolineSupport.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

// The deleted flag is handed on unchanged, and ADDON_GetRecordings takes the same flag, so an
// override has to treat it alike in both for the amount and the list to agree.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordingsAmount(Pvr instance, bool deleted, int* amount) {
  return Guard(__func__, [&] { return Instance(instance).GetRecordingsAmount(deleted, *amount); });
}

// The host passes deleted last; the override takes it first, with the result set after it.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordings(Pvr instance, PVR_HANDLE handle, bool deleted) {
  return Guard(__func__, [&] {
    PVRRecordingsResultSet results(instance, handle);
    return Instance(instance).GetRecordings(deleted, results);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_DeleteRecording(Pvr instance, const PVR_RECORDING* recording) {
  return Guard(__func__,
               [&] { return Instance(instance).DeleteRecording(CopyOf<PVRRecording>(recording)); });
}

PVR_ERROR CInstancePVRClient::ADDON_UndeleteRecording(Pvr instance,
                                                      const PVR_RECORDING* recording) {
  return Guard(__func__, [&] {
    return Instance(instance).UndeleteRecording(CopyOf<PVRRecording>(recording));
  });
}

// Takes no recording: which ones are affected is up to the override alone.
PVR_ERROR CInstancePVRClient::ADDON_DeleteAllRecordingsFromTrash(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).DeleteAllRecordingsFromTrash(); });
}

// There is no separate parameter for the new name, so the override has to read it from the
// recording it is given.
PVR_ERROR CInstancePVRClient::ADDON_RenameRecording(Pvr instance, const PVR_RECORDING* recording) {
  return Guard(__func__,
               [&] { return Instance(instance).RenameRecording(CopyOf<PVRRecording>(recording)); });
}

// As with renaming, the new lifetime travels inside the record, whereas play count and last played
// position come as arguments of their own.
PVR_ERROR CInstancePVRClient::ADDON_SetRecordingLifetime(Pvr instance,
                                                         const PVR_RECORDING* recording) {
  return Guard(__func__, [&] {
    return Instance(instance).SetRecordingLifetime(CopyOf<PVRRecording>(recording));
  });
}

// Here count is an input, the play count to set; in the list calls of this file count is an output
// pointer.
PVR_ERROR CInstancePVRClient::ADDON_SetRecordingPlayCount(Pvr instance,
                                                          const PVR_RECORDING* recording,
                                                          int count) {
  return Guard(__func__, [&] {
    return Instance(instance).SetRecordingPlayCount(CopyOf<PVRRecording>(recording), count);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_SetRecordingLastPlayedPosition(Pvr instance,
                                                                   const PVR_RECORDING* recording,
                                                                   int position) {
  return Guard(__func__, [&] {
    return Instance(instance).SetRecordingLastPlayedPosition(CopyOf<PVRRecording>(recording),
                                                             position);
  });
}

// The position is written by the override through a reference and is not preset, so after an error
// the host's int may still hold its old value.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordingLastPlayedPosition(Pvr instance,
                                                                   const PVR_RECORDING* recording,
                                                                   int* position) {
  return Guard(__func__, [&] {
    return Instance(instance).GetRecordingLastPlayedPosition(CopyOf<PVRRecording>(recording),
                                                             *position);
  });
}

// If the override fills the list and then throws, the entries die with the vector during unwinding
// and the host keeps the zero count set on entry. Otherwise the host returns what it was given
// through ADDON_FreeEdlEntries.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordingEdl(Pvr instance, const PVR_RECORDING* recording,
                                                    PVR_EDL_ENTRY_ARRAY* edl, unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVREDLEntry> list;
    const PVR_ERROR result =
        Instance(instance).GetRecordingEdl(CopyOf<PVRRecording>(recording), list);
    return HandOverList(result, list, edl, count);
  });
}

// The size is 64 bits wide, so a value such as 3000000000 passes intact; the int used for amounts
// and positions could not hold it.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordingSize(Pvr instance, const PVR_RECORDING* recording,
                                                     int64_t* size) {
  return Guard(__func__, [&] {
    return Instance(instance).GetRecordingSize(CopyOf<PVRRecording>(recording), *size);
  });
}

// The list holds C++ objects that end with the lambda, so HandOverList must give the host memory
// that outlives them. ADDON_FreeProperties releases it: first what each entry holds, then the
// entry, then the array.
PVR_ERROR CInstancePVRClient::ADDON_GetRecordingStreamProperties(Pvr instance,
                                                                 const PVR_RECORDING* recording,
                                                                 PVR_NAMED_VALUE_ARRAY* properties,
                                                                 unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVRStreamProperty> list;
    const PVR_ERROR result =
        Instance(instance).GetRecordingStreamProperties(CopyOf<PVRRecording>(recording), list);
    return HandOverList(result, list, properties, count);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_CallRecordingMenuHook(Pvr instance,
                                                          const PVR_MENUHOOK* menuhook,
                                                          const PVR_RECORDING* recording) {
  return Guard(__func__, [&] {
    return Instance(instance).CallRecordingMenuHook(CopyOf<PVRMenuhook>(menuhook),
                                                    CopyOf<PVRRecording>(recording));
  });
}

}  // namespace mivu::addon
