// The PVR client instance kind (type 107): each instance gets a kind record
// with the host's PVR table, an empty table for the add-on to fill, and the
// PvrEvents that the host's PVR calls report into.

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "PvrResultHandle.h"
#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"
#include "mivuhost/InstanceKind.h"
#include "mivuhost/PvrEvents.h"

namespace mivu::host {
namespace {

PvrEvents& Events(void* hostInstance) { return *static_cast<PvrEvents*>(hostInstance); }

// Runs one PVR host callback: inside a host-call scope, with exceptions kept
// on the host's side (logged as errors).
template <class Body>
void Guard(void* hostInstance, const char* what, Body&& body) noexcept {
  HostCallScope scope;
  try {
    body(Events(hostInstance));
  } catch (const std::exception& error) {
    try {
      Events(hostInstance)
          .GetHost()
          .Log()
          .Add(ADDON_LOG_ERROR,
               std::string("mivu-host: PVR callback ") + what + " failed: " + error.what());
    } catch (...) {
      // Out of memory while logging: nothing more to do.
    }
  }
}

void ConnectionStateChange(void* hostInstance, const char* connection, PVR_CONNECTION_STATE state,
                           const char* message) {
  Guard(hostInstance, "connection state", [&](PvrEvents& events) {
    events.AddConnectionState(
        {PvrText(connection), state, PvrText(message), std::this_thread::get_id()});
  });
}

// Appends a deep copy of the transferred record to the handle's list.
template <class Record, PvrRecordCopies<Record> PVR_HANDLE_STRUCT::*List>
void Transfer(void* hostInstance, PVR_HANDLE handle, const Record* record) {
  Guard(hostInstance, "transfer", [&](PvrEvents&) {
    if (handle == nullptr || record == nullptr) {
      return;
    }
    std::lock_guard<std::mutex> lock(handle->mutex);
    (handle->*List).emplace_back(*record);
  });
}

template <PvrRefresh What>
void Trigger(void* hostInstance) {
  Guard(hostInstance, "refresh", [](PvrEvents& events) { events.AddRefresh(What); });
}

void TriggerEpg(void* hostInstance, uint32_t channelUid) {
  Guard(hostInstance, "guide refresh",
        [&](PvrEvents& events) { events.AddEpgRefresh(channelUid); });
}

class PvrKindRecord : public KindRecord {
 public:
  explicit PvrKindRecord(Host& host) : m_events(host) {
    m_toHost.host_instance = &m_events;
    m_toHost.connection_state_change = ConnectionStateChange;
    m_toHost.transfer_channel_entry = Transfer<PVR_CHANNEL, &PVR_HANDLE_STRUCT::channels>;
    m_toHost.transfer_channel_group = Transfer<PVR_CHANNEL_GROUP, &PVR_HANDLE_STRUCT::groups>;
    m_toHost.transfer_channel_group_member =
        Transfer<PVR_CHANNEL_GROUP_MEMBER, &PVR_HANDLE_STRUCT::members>;
    m_toHost.transfer_epg_entry = Transfer<EPG_TAG, &PVR_HANDLE_STRUCT::tags>;
    m_toHost.transfer_recording_entry = Transfer<PVR_RECORDING, &PVR_HANDLE_STRUCT::recordings>;
    m_toHost.transfer_timer_entry = Transfer<PVR_TIMER, &PVR_HANDLE_STRUCT::timers>;
    m_toHost.trigger_channel_update = Trigger<PvrRefresh::Channels>;
    m_toHost.trigger_channel_groups_update = Trigger<PvrRefresh::ChannelGroups>;
    m_toHost.trigger_epg_update = TriggerEpg;
    m_toHost.trigger_recording_update = Trigger<PvrRefresh::Recordings>;
    m_toHost.trigger_timer_update = Trigger<PvrRefresh::Timers>;
    m_record.properties = nullptr;
    m_record.to_host = &m_toHost;
    m_record.to_addon = &m_toAddon;
  }

  void* Record() override { return &m_record; }

 private:
  PvrEvents m_events;
  PVR_HOST_CALLBACKS m_toHost{};
  PVR_ADDON_CALLBACKS m_toAddon{};
  AddonInstance_PVR m_record{};
};

class PvrKind : public InstanceKind {
 public:
  uint32_t Type() const override { return ADDON_INSTANCE_PVR; }
  const char* Name() const override { return "pvr"; }
  std::unique_ptr<KindRecord> MakeRecord(Host& host) const override {
    return std::make_unique<PvrKindRecord>(host);
  }
};

}  // namespace

std::unique_ptr<InstanceKind> MakePvrKind() { return std::make_unique<PvrKind>(); }

}  // namespace mivu::host
