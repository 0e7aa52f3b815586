// Trampolines of the channel and channel-group calls.

#include <vector>

#include "TrampolineSupport.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

// __func__ is evaluated here, outside the lambda, so Guard gets the name ADDON_GetChannelsAmount;
// inside the lambda it would be operator(). The override gets *amount by reference and writes
// straight into the host's int, so amount must be a valid pointer.
PVR_ERROR CInstancePVRClient::ADDON_GetChannelsAmount(Pvr instance, int* amount) {
  return Guard(__func__, [&] { return Instance(instance).GetChannelsAmount(*amount); });
}

// Entries travel through the result set rather than an out parameter. The set is built from this
// instance and handle and dies when the lambda ends, so an override must add its channels before
// it returns and must not keep a reference to the set.
PVR_ERROR CInstancePVRClient::ADDON_GetChannels(Pvr instance, PVR_HANDLE handle, bool radio) {
  return Guard(__func__, [&] {
    PVRChannelsResultSet results(instance, handle);
    return Instance(instance).GetChannels(radio, results);
  });
}

// Returns a list that the host later gives back to ADDON_FreeProperties. That function uses delete
// on each entry and delete[] on the array, so the memory handed over must come from new and new[].
// The count is zeroed before Guard is entered, so it is already 0 if the override throws.
PVR_ERROR CInstancePVRClient::ADDON_GetChannelStreamProperties(Pvr instance,
                                                               const PVR_CHANNEL* channel,
                                                               PVR_SOURCE source,
                                                               PVR_NAMED_VALUE_ARRAY* properties,
                                                               unsigned int* count) {
  *count = 0;
  return Guard(__func__, [&] {
    std::vector<PVRStreamProperty> list;
    const PVR_ERROR result =
        Instance(instance).GetChannelStreamProperties(CopyOf<PVRChannel>(channel), source, list);
    // The result goes along with the list, so HandOverList learns of a failed call as well as of
    // the entries gathered.
    return HandOverList(result, list, properties, count);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetSignalStatus(Pvr instance, int channelUid,
                                                    PVR_SIGNAL_STATUS* status) {
  return Guard(__func__, [&] {
    // Nothing is copied back after the call: what the override sets can reach the host only
    // through this wrapper around the host's own record. ADDON_FreeSignalStatus later releases the
    // resources in that record, not the record itself.
    PVRSignalStatus borrowed(status);
    return Instance(instance).GetSignalStatus(channelUid, borrowed);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetDescrambleInfo(Pvr instance, int channelUid,
                                                      PVR_DESCRAMBLE_INFO* info) {
  return Guard(__func__, [&] {
    PVRDescrambleInfo borrowed(info);
    return Instance(instance).GetDescrambleInfo(channelUid, borrowed);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetProvidersAmount(Pvr instance, int* amount) {
  return Guard(__func__, [&] { return Instance(instance).GetProvidersAmount(*amount); });
}

PVR_ERROR CInstancePVRClient::ADDON_GetProviders(Pvr instance, PVR_HANDLE handle) {
  return Guard(__func__, [&] {
    PVRProvidersResultSet results(instance, handle);
    return Instance(instance).GetProviders(results);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetChannelGroupsAmount(Pvr instance, int* amount) {
  return Guard(__func__, [&] { return Instance(instance).GetChannelGroupsAmount(*amount); });
}

// The radio flag comes last from the host but goes first to the override.
PVR_ERROR CInstancePVRClient::ADDON_GetChannelGroups(Pvr instance, PVR_HANDLE handle, bool radio) {
  return Guard(__func__, [&] {
    PVRChannelGroupsResultSet results(instance, handle);
    return Instance(instance).GetChannelGroups(radio, results);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetChannelGroupMembers(Pvr instance, PVR_HANDLE handle,
                                                           const PVR_CHANNEL_GROUP* group) {
  return Guard(__func__, [&] {
    PVRChannelGroupMembersResultSet results(instance, handle);
    return Instance(instance).GetChannelGroupMembers(CopyOf<PVRChannelGroup>(group), results);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_DeleteChannel(Pvr instance, const PVR_CHANNEL* channel) {
  return Guard(__func__,
               [&] { return Instance(instance).DeleteChannel(CopyOf<PVRChannel>(channel)); });
}

PVR_ERROR CInstancePVRClient::ADDON_RenameChannel(Pvr instance, const PVR_CHANNEL* channel) {
  return Guard(__func__,
               [&] { return Instance(instance).RenameChannel(CopyOf<PVRChannel>(channel)); });
}

PVR_ERROR CInstancePVRClient::ADDON_OpenDialogChannelSettings(Pvr instance,
                                                              const PVR_CHANNEL* channel) {
  return Guard(__func__, [&] {
    return Instance(instance).OpenDialogChannelSettings(CopyOf<PVRChannel>(channel));
  });
}

PVR_ERROR CInstancePVRClient::ADDON_OpenDialogChannelAdd(Pvr instance, const PVR_CHANNEL* channel) {
  return Guard(__func__, [&] {
    return Instance(instance).OpenDialogChannelAdd(CopyOf<PVRChannel>(channel));
  });
}

PVR_ERROR CInstancePVRClient::ADDON_OpenDialogChannelScan(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).OpenDialogChannelScan(); });
}

// Both records are converted before the override runs, in an order C++ leaves open, so neither
// conversion may rely on the other.
PVR_ERROR CInstancePVRClient::ADDON_CallChannelMenuHook(Pvr instance, const PVR_MENUHOOK* menuhook,
                                                        const PVR_CHANNEL* channel) {
  return Guard(__func__, [&] {
    return Instance(instance).CallChannelMenuHook(CopyOf<PVRMenuhook>(menuhook),
                                                  CopyOf<PVRChannel>(channel));
  });
}

}  // namespace mivu::addon
