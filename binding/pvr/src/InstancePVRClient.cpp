/*
 * Connects a PVR instance with the host in both directions. The constructor fills the host's
 * function table with the static ADDON_ trampolines and stores the instance pointer in it, so that
 * host calls can find their object. In the other direction, the report and refresh methods call
 * through the to_host table and pass its host_instance as the first argument. Both directions rest
 * on the instance struct received at construction, so no report or refresh may be sent before
 * SetAddonStruct has run.
 */
#include "mivu/pvr/InstancePVRClient.h"

#include <stdexcept>

#include "mivu/AddonBase.h"

namespace mivu::addon {

CInstancePVRClient::CInstancePVRClient(const IInstanceInfo& info) : IAddonInstance(info) {
  // An add-on uses either one single instance or instances made through this constructor, not
  // both. The check comes before SetAddonStruct, so a refused instance leaves the host's table
  // untouched.
  if (CPrivateBase::m_interface != nullptr &&
      CPrivateBase::m_interface->single_instance != nullptr) {
    throw std::logic_error(
        "mivu::addon::CInstancePVRClient: Creation of multiple together with single instance way "
        "is not allowed!");
  }
  SetAddonStruct(info.GetInstanceStruct());
}

void CInstancePVRClient::SetAddonStruct(MIVU_ADDON_INSTANCE_STRUCT* instance) {
  // The pointer is converted to the base type before it is stored, because the base part can lie
  // at another address than the whole object. Code that reads this field back must treat it as an
  // IAddonInstance, whereas addon_instance below takes the pointer unconverted.
  instance->instance = static_cast<IAddonInstance*>(this);
  AddonInstance_PVR* pvr = instance->kind.pvr;
  PVR_ADDON_CALLBACKS& table = *pvr->to_addon;

  // The entries are set whatever the add-on offers; for an operation it does not override, the
  // call ends in the default answer of this class. A new operation needs its trampoline assigned
  // here, or the host would find whatever the entry held before.
  table.get_capabilities = ADDON_GetCapabilities;
  table.get_backend_name = ADDON_GetBackendName;
  table.get_backend_version = ADDON_GetBackendVersion;
  table.get_backend_hostname = ADDON_GetBackendHostname;
  table.get_connection_string = ADDON_GetConnectionString;
  table.get_drive_space = ADDON_GetDriveSpace;
  table.call_settings_menu_hook = ADDON_CallSettingsMenuHook;
  table.get_channels_amount = ADDON_GetChannelsAmount;
  table.get_channels = ADDON_GetChannels;
  table.get_channel_stream_properties = ADDON_GetChannelStreamProperties;
  table.get_signal_status = ADDON_GetSignalStatus;
  table.get_descramble_info = ADDON_GetDescrambleInfo;
  table.get_providers_amount = ADDON_GetProvidersAmount;
  table.get_providers = ADDON_GetProviders;
  table.get_channel_groups_amount = ADDON_GetChannelGroupsAmount;
  table.get_channel_groups = ADDON_GetChannelGroups;
  table.get_channel_group_members = ADDON_GetChannelGroupMembers;
  table.delete_channel = ADDON_DeleteChannel;
  table.rename_channel = ADDON_RenameChannel;
  table.open_dialog_channel_settings = ADDON_OpenDialogChannelSettings;
  table.open_dialog_channel_add = ADDON_OpenDialogChannelAdd;
  table.open_dialog_channel_scan = ADDON_OpenDialogChannelScan;
  table.call_channel_menu_hook = ADDON_CallChannelMenuHook;
  table.get_epg_for_channel = ADDON_GetEPGForChannel;
  table.is_epg_tag_recordable = ADDON_IsEPGTagRecordable;
  table.is_epg_tag_playable = ADDON_IsEPGTagPlayable;
  table.get_epg_tag_edl = ADDON_GetEPGTagEdl;
  table.get_epg_tag_stream_properties = ADDON_GetEPGTagStreamProperties;
  table.set_epg_max_past_days = ADDON_SetEPGMaxPastDays;
  table.set_epg_max_future_days = ADDON_SetEPGMaxFutureDays;
  table.call_epg_menu_hook = ADDON_CallEPGMenuHook;
  table.get_recordings_amount = ADDON_GetRecordingsAmount;
  table.get_recordings = ADDON_GetRecordings;
  table.delete_recording = ADDON_DeleteRecording;
  table.undelete_recording = ADDON_UndeleteRecording;
  table.delete_all_recordings_from_trash = ADDON_DeleteAllRecordingsFromTrash;
  table.rename_recording = ADDON_RenameRecording;
  table.set_recording_lifetime = ADDON_SetRecordingLifetime;
  table.set_recording_play_count = ADDON_SetRecordingPlayCount;
  table.set_recording_last_played_position = ADDON_SetRecordingLastPlayedPosition;
  table.get_recording_last_played_position = ADDON_GetRecordingLastPlayedPosition;
  table.get_recording_edl = ADDON_GetRecordingEdl;
  table.get_recording_size = ADDON_GetRecordingSize;
  table.get_recording_stream_properties = ADDON_GetRecordingStreamProperties;
  table.call_recording_menu_hook = ADDON_CallRecordingMenuHook;
  table.get_timer_types = ADDON_GetTimerTypes;
  table.get_timers_amount = ADDON_GetTimersAmount;
  table.get_timers = ADDON_GetTimers;
  table.add_timer = ADDON_AddTimer;
  table.delete_timer = ADDON_DeleteTimer;
  table.update_timer = ADDON_UpdateTimer;
  table.call_timer_menu_hook = ADDON_CallTimerMenuHook;
  table.on_system_sleep = ADDON_OnSystemSleep;
  table.on_system_wake = ADDON_OnSystemWake;
  table.on_power_saving_activated = ADDON_OnPowerSavingActivated;
  table.on_power_saving_deactivated = ADDON_OnPowerSavingDeactivated;
  table.open_live_stream = ADDON_OpenLiveStream;
  table.close_live_stream = ADDON_CloseLiveStream;
  table.read_live_stream = ADDON_ReadLiveStream;
  table.seek_live_stream = ADDON_SeekLiveStream;
  table.length_live_stream = ADDON_LengthLiveStream;
  // The methods behind the recorded stream entries take an int64_t that OpenRecordedStream gives
  // out by reference, while the live ones above work without one.
  table.open_recorded_stream = ADDON_OpenRecordedStream;
  table.close_recorded_stream = ADDON_CloseRecordedStream;
  table.read_recorded_stream = ADDON_ReadRecordedStream;
  table.seek_recorded_stream = ADDON_SeekRecordedStream;
  table.length_recorded_stream = ADDON_LengthRecordedStream;
  table.is_recorded_stream_real_time = ADDON_IsRecordedStreamRealTime;
  table.pause_recorded_stream = ADDON_PauseRecordedStream;
  table.get_recorded_stream_times = ADDON_GetRecordedStreamTimes;
  table.get_stream_properties = ADDON_GetStreamProperties;
  table.stream_closed = ADDON_StreamClosed;
  table.demux_read = ADDON_DemuxRead;
  table.demux_reset = ADDON_DemuxReset;
  table.demux_abort = ADDON_DemuxAbort;
  table.demux_flush = ADDON_DemuxFlush;
  table.set_speed = ADDON_SetSpeed;
  table.fill_buffer = ADDON_FillBuffer;
  table.seek_time = ADDON_SeekTime;
  table.can_pause_stream = ADDON_CanPauseStream;
  table.pause_stream = ADDON_PauseStream;
  table.can_seek_stream = ADDON_CanSeekStream;
  table.is_real_time_stream = ADDON_IsRealTimeStream;
  table.get_stream_times = ADDON_GetStreamTimes;
  table.get_stream_read_chunk_size = ADDON_GetStreamReadChunkSize;
  // Lists and texts are handed to the host as new[] memory of the add-on, so the host gives them
  // back through these entries instead of freeing them with its own allocator.
  table.free_capabilities = ADDON_FreeCapabilities;
  table.free_timer_types = ADDON_FreeTimerTypes;
  table.free_properties = ADDON_FreeProperties;
  table.free_descramble_info = ADDON_FreeDescrambleInfo;
  table.free_signal_status = ADDON_FreeSignalStatus;
  table.free_edl_entries = ADDON_FreeEdlEntries;
  table.free_string = ADDON_FreeString;

  // The request methods below read m_instanceData without a null check. Since this runs in the
  // base constructor, the pointer is set before the body of a derived constructor starts.
  m_instanceData = pvr;
  table.addon_instance = this;
}

void CInstancePVRClient::ReportConnectionState(const std::string& connectionString,
                                               PVR_CONNECTION_STATE newState,
                                               const std::string& message) {
  PVR_HOST_CALLBACKS* host = m_instanceData->to_host;
  // Both texts are lent only for the length of this call, as the pointers belong to the caller's
  // strings. An empty message arrives as an empty text and not as null.
  host->connection_state_change(host->host_instance, connectionString.c_str(), newState,
                                message.c_str());
}

void CInstancePVRClient::RequestChannelsRefresh() {
  m_instanceData->to_host->trigger_channel_update(m_instanceData->to_host->host_instance);
}

void CInstancePVRClient::RequestChannelGroupsRefresh() {
  m_instanceData->to_host->trigger_channel_groups_update(m_instanceData->to_host->host_instance);
}

void CInstancePVRClient::RequestEpgRefresh(uint32_t channelUid) {
  // The one refresh request that names a target: the uid goes to the host as given, without a
  // check that such a channel exists.
  m_instanceData->to_host->trigger_epg_update(m_instanceData->to_host->host_instance, channelUid);
}

void CInstancePVRClient::RequestRecordingsRefresh() {
  m_instanceData->to_host->trigger_recording_update(m_instanceData->to_host->host_instance);
}

void CInstancePVRClient::RequestTimersRefresh() {
  m_instanceData->to_host->trigger_timer_update(m_instanceData->to_host->host_instance);
}

}  // namespace mivu::addon
