/*
 * Lets add-on code read and write two C records, one field per accessor, through m_cStructure.
 * PVRCapabilities builds on DynamicCStructHdl because its record owns a heap list that must be
 * copied and released, while PVRMenuhook is handled by the simpler CStructHdl.
 * CInstancePVRClient::GetCapabilities receives the first by writable reference, so each setter
 * changes the wrapped record at once and no commit step follows. The client's menu-hook operations
 * receive the second as const.
 */
#pragma once

// Wrappers of the small general PVR records: the capability record the host
// passes to be filled, and menu hooks.

#include <cstdint>

#include "mivu/c-api/pvr_general.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// What the add-on offers. Always borrowed from the host, which zero-fills it;
// flags not set keep the host's value.
class PVRCapabilities : public DynamicCStructHdl<PVRCapabilities, PVR_ADDON_CAPABILITIES> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  // Inherited constructors do not include the base's default constructor, so it is declared
  // separately.
  PVRCapabilities() = default;

  // Flag positions 0 to 22 of the record, in order.
  bool GetSupportsEPG() const { return m_cStructure->supports_epg; }
  // Setting a flag only announces a feature. The matching operation of CInstancePVRClient still
  // answers PVR_ERROR_UNSUPPORTED until the derived class overrides it, so change flag and
  // override together.
  void SetSupportsEPG(bool value) { m_cStructure->supports_epg = value; }
  bool GetSupportsEPGEdl() const { return m_cStructure->supports_epg_edl; }
  // Flags are independent here: setting this one does not also set supports_epg, and no setter
  // checks a combination.
  void SetSupportsEPGEdl(bool value) { m_cStructure->supports_epg_edl = value; }
  bool GetSupportsTV() const { return m_cStructure->supports_tv; }
  void SetSupportsTV(bool value) { m_cStructure->supports_tv = value; }
  bool GetSupportsRadio() const { return m_cStructure->supports_radio; }
  void SetSupportsRadio(bool value) { m_cStructure->supports_radio = value; }
  bool GetSupportsRecordings() const { return m_cStructure->supports_recordings; }
  void SetSupportsRecordings(bool value) { m_cStructure->supports_recordings = value; }
  bool GetSupportsRecordingsUndelete() const { return m_cStructure->supports_recordings_undelete; }
  void SetSupportsRecordingsUndelete(bool value) {
    m_cStructure->supports_recordings_undelete = value;
  }
  bool GetSupportsTimers() const { return m_cStructure->supports_timers; }
  void SetSupportsTimers(bool value) { m_cStructure->supports_timers = value; }
  bool GetSupportsChannelGroups() const { return m_cStructure->supports_channel_groups; }
  void SetSupportsChannelGroups(bool value) { m_cStructure->supports_channel_groups = value; }
  bool GetSupportsChannelScan() const { return m_cStructure->supports_channel_scan; }
  void SetSupportsChannelScan(bool value) { m_cStructure->supports_channel_scan = value; }
  bool GetSupportsChannelSettings() const { return m_cStructure->supports_channel_settings; }
  void SetSupportsChannelSettings(bool value) { m_cStructure->supports_channel_settings = value; }
  bool GetHandlesInputStream() const { return m_cStructure->handles_input_stream; }
  // The client's live stream operations do nothing useful by default: OpenLiveStream answers not
  // opened and ReadLiveStream gives no bytes. Set this together with overrides of them.
  void SetHandlesInputStream(bool value) { m_cStructure->handles_input_stream = value; }
  bool GetHandlesDemuxing() const { return m_cStructure->handles_demuxing; }
  // Needs an override of DemuxRead, whose default never delivers a packet.
  void SetHandlesDemuxing(bool value) { m_cStructure->handles_demuxing = value; }
  bool GetSupportsRecordingPlayCount() const { return m_cStructure->supports_recording_play_count; }
  void SetSupportsRecordingPlayCount(bool value) {
    m_cStructure->supports_recording_play_count = value;
  }
  bool GetSupportsLastPlayedPosition() const { return m_cStructure->supports_last_played_position; }
  void SetSupportsLastPlayedPosition(bool value) {
    m_cStructure->supports_last_played_position = value;
  }
  bool GetSupportsRecordingEdl() const { return m_cStructure->supports_recording_edl; }
  void SetSupportsRecordingEdl(bool value) { m_cStructure->supports_recording_edl = value; }
  bool GetSupportsRecordingsRename() const { return m_cStructure->supports_recordings_rename; }
  void SetSupportsRecordingsRename(bool value) { m_cStructure->supports_recordings_rename = value; }
  bool GetSupportsRecordingsLifetimeChange() const {
    return m_cStructure->supports_recordings_lifetime_change;
  }
  // Writes the flag alone. The lifetime value list in the same record has no accessor in this
  // class; only AllocResources and FreeResources deal with it.
  void SetSupportsRecordingsLifetimeChange(bool value) {
    m_cStructure->supports_recordings_lifetime_change = value;
  }
  bool GetSupportsDescrambleInfo() const { return m_cStructure->supports_descramble_info; }
  void SetSupportsDescrambleInfo(bool value) { m_cStructure->supports_descramble_info = value; }
  bool GetSupportsAsyncEPGTransfer() const { return m_cStructure->supports_async_epg_transfer; }
  void SetSupportsAsyncEPGTransfer(bool value) {
    m_cStructure->supports_async_epg_transfer = value;
  }
  bool GetSupportsRecordingSize() const { return m_cStructure->supports_recording_size; }
  void SetSupportsRecordingSize(bool value) { m_cStructure->supports_recording_size = value; }
  bool GetSupportsProviders() const { return m_cStructure->supports_providers; }
  void SetSupportsProviders(bool value) { m_cStructure->supports_providers = value; }
  bool GetSupportsRecordingsDelete() const { return m_cStructure->supports_recordings_delete; }
  void SetSupportsRecordingsDelete(bool value) { m_cStructure->supports_recordings_delete = value; }
  bool GetSupportsMultipleRecordedStreams() const {
    return m_cStructure->supports_multiple_recorded_streams;
  }
  // With several recorded streams open, the client tells them apart by the stream id that its
  // recorded stream operations take.
  void SetSupportsMultipleRecordedStreams(bool value) {
    m_cStructure->supports_multiple_recorded_streams = value;
  }

  // Deep-copy and release the lifetime value list with its texts; release
  // zeroes the list pointer and count.
  static void AllocResources(const PVR_ADDON_CAPABILITIES* source, PVR_ADDON_CAPABILITIES* target);
  // Clearing pointer and count matters because the record itself lives on after the call and would
  // otherwise still refer to freed memory.
  static void FreeResources(PVR_ADDON_CAPABILITIES* record);
};

// A menu entry. The add-ons offer none; the host passes one to the
// menu-hook operations.
class PVRMenuhook : public CStructHdl<PVRMenuhook, PVR_MENUHOOK> {
 public:
  using CStructHdl::CStructHdl;
  PVRMenuhook() = default;

  uint32_t GetHookId() const { return m_cStructure->hook_id; }
  // Cannot be called on the hook that the client's menu-hook operations receive: they take it as
  // const, which leaves only the getters.
  void SetHookId(uint32_t value) { m_cStructure->hook_id = value; }
  uint32_t GetLocalizedStringId() const { return m_cStructure->localized_string_id; }
  // Takes the number of a text instead of the text itself, so this field needs no heap copy.
  void SetLocalizedStringId(uint32_t value) { m_cStructure->localized_string_id = value; }
  uint32_t GetCategory() const { return m_cStructure->category; }
  void SetCategory(uint32_t value) { m_cStructure->category = value; }
};

}  // namespace mivu::addon
