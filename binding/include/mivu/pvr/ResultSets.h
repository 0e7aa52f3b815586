#pragma once

// Result sets: the way list operations hand their entries to the host. A
// result set is created by the call that asks for the list and lives only
// during that call; each Add transfers one entry at once. The host copies the
// record during the transfer; the entry stays the caller's.

#include "mivu/c-api/pvr.h"
#include "mivu/pvr/Channels.h"
#include "mivu/pvr/EPG.h"
#include "mivu/pvr/Recordings.h"
#include "mivu/pvr/Timers.h"

namespace mivu::addon {

class PVRResultSetBase {
 public:
  // Both pointers are borrowed from the host call and must outlive the set.
  PVRResultSetBase(const AddonInstance_PVR* instance, PVR_HANDLE handle)
      : m_instance(instance), m_handle(handle) {}

  PVRResultSetBase(const PVRResultSetBase&) = delete;
  PVRResultSetBase& operator=(const PVRResultSetBase&) = delete;

 protected:
  const AddonInstance_PVR* m_instance;
  PVR_HANDLE m_handle;
};

// Transfer is the host entry that takes one record of this list.
template <class Wrapper, class Record,
          void (*PVR_HOST_CALLBACKS::*Transfer)(void*, PVR_HANDLE, const Record*)>
class PVRResultSet : public PVRResultSetBase {
 public:
  using PVRResultSetBase::PVRResultSetBase;

  void Add(const Wrapper& entry) {
    PVR_HOST_CALLBACKS* host = m_instance->to_host;
    (host->*Transfer)(host->host_instance, m_handle, entry.GetCStructure());
  }
};

class PVRChannelsResultSet
    : public PVRResultSet<PVRChannel, PVR_CHANNEL, &PVR_HOST_CALLBACKS::transfer_channel_entry> {
 public:
  using PVRResultSet::PVRResultSet;
};

class PVRChannelGroupsResultSet : public PVRResultSet<PVRChannelGroup, PVR_CHANNEL_GROUP,
                                                      &PVR_HOST_CALLBACKS::transfer_channel_group> {
 public:
  using PVRResultSet::PVRResultSet;
};

class PVRChannelGroupMembersResultSet
    : public PVRResultSet<PVRChannelGroupMember, PVR_CHANNEL_GROUP_MEMBER,
                          &PVR_HOST_CALLBACKS::transfer_channel_group_member> {
 public:
  using PVRResultSet::PVRResultSet;
};

class PVREPGTagsResultSet
    : public PVRResultSet<PVREPGTag, EPG_TAG, &PVR_HOST_CALLBACKS::transfer_epg_entry> {
 public:
  using PVRResultSet::PVRResultSet;
};

class PVRRecordingsResultSet : public PVRResultSet<PVRRecording, PVR_RECORDING,
                                                   &PVR_HOST_CALLBACKS::transfer_recording_entry> {
 public:
  using PVRResultSet::PVRResultSet;
};

class PVRTimersResultSet
    : public PVRResultSet<PVRTimer, PVR_TIMER, &PVR_HOST_CALLBACKS::transfer_timer_entry> {
 public:
  using PVRResultSet::PVRResultSet;
};

// Providers: the interface has no provider record, so nothing can be added;
// the set only carries the request through to the operation.
class PVRProvidersResultSet : public PVRResultSetBase {
 public:
  using PVRResultSetBase::PVRResultSetBase;
};

}  // namespace mivu::addon
