// The host's PVR calls about channels and channel groups.

#include "PvrClientCall.h"

namespace mivu::host {

using namespace pvr_client;

// `amount` is written only on success. After a refusal or an error it still holds the caller's
// earlier value, so the result must be checked first.
PVR_ERROR PvrClient::GetChannelsAmount(int& amount) {
  return Run("GetChannelsAmount", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result = m_table->get_channels_amount(m_record, &value);
    if (result == PVR_ERROR_NONE) {
      amount = value;
    }
    return result;
  });
}

// The handle lives just for this call and gathers the channels the add-on delivers while
// get_channels runs.
PVR_ERROR PvrClient::GetChannels(bool radio, PvrRecordCopies<PVR_CHANNEL>& channels) {
  return Run("GetChannels", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result = m_table->get_channels(m_record, &handle, radio);
    // Moved out whatever the result is: after an error `channels` holds what had arrived by then,
    // perhaps nothing, and the caller's earlier contents are gone. A refused call never gets here
    // and leaves them in place.
    channels = std::move(handle.channels);
    return result;
  });
}

// Here the add-on returns an array of its own instead of filling a handle. TakeArray copies the
// entries that are not null and gives the array back with the count the add-on reported, also
// after an error. Unlike the calls with a handle, a failure leaves `properties` as they were.
PVR_ERROR PvrClient::GetChannelStreamProperties(const PVR_CHANNEL& channel, PVR_SOURCE source,
                                                PvrRecordCopies<PVR_NAMED_VALUE>& properties) {
  return Run("GetChannelStreamProperties", PVR_ERROR_FAILURE, [&] {
    PVR_NAMED_VALUE** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result =
        m_table->get_channel_stream_properties(m_record, &channel, source, &array, &count);
    return TakeArray(m_record, result, array, count, properties, m_table->free_properties);
  });
}

// Follows the same steps as GetCapabilities: a zeroed record, a copy on success, then the add-on's
// free function in either case.
PVR_ERROR PvrClient::GetSignalStatus(int channelUid, PvrRecordCopy<PVR_SIGNAL_STATUS>& status) {
  return Run("GetSignalStatus", PVR_ERROR_FAILURE, [&] {
    PVR_SIGNAL_STATUS record{};
    const PVR_ERROR result = m_table->get_signal_status(m_record, channelUid, &record);
    if (result == PVR_ERROR_NONE) {
      status = PvrRecordCopy<PVR_SIGNAL_STATUS>(record);
    }
    // Must stay after the copy, as the record's contents may not be used once the add-on has freed
    // them.
    m_table->free_signal_status(m_record, &record);
    return result;
  });
}

// `info` receives its own copy, so it stays usable after free_descramble_info has run on the local
// record.
PVR_ERROR PvrClient::GetDescrambleInfo(int channelUid, PvrRecordCopy<PVR_DESCRAMBLE_INFO>& info) {
  return Run("GetDescrambleInfo", PVR_ERROR_FAILURE, [&] {
    PVR_DESCRAMBLE_INFO record{};
    const PVR_ERROR result = m_table->get_descramble_info(m_record, channelUid, &record);
    if (result == PVR_ERROR_NONE) {
      info = PvrRecordCopy<PVR_DESCRAMBLE_INFO>(record);
    }
    m_table->free_descramble_info(m_record, &record);
    return result;
  });
}

// A result other than PVR_ERROR_NONE says nothing about the number of providers, and `amount` is
// not set to 0 for it.
PVR_ERROR PvrClient::GetProvidersAmount(int& amount) {
  return Run("GetProvidersAmount", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result = m_table->get_providers_amount(m_record, &value);
    if (result == PVR_ERROR_NONE) {
      amount = value;
    }
    return result;
  });
}

// Only the result reaches the caller; the handle, with anything delivered into it, ends with this
// call.
PVR_ERROR PvrClient::GetProviders() {
  return Run("GetProviders", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    return m_table->get_providers(m_record, &handle);
  });
}

PVR_ERROR PvrClient::GetChannelGroupsAmount(int& amount) {
  return Run("GetChannelGroupsAmount", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result = m_table->get_channel_groups_amount(m_record, &value);
    if (result == PVR_ERROR_NONE) {
      amount = value;
    }
    return result;
  });
}

// Works like GetChannels with the handle's group list, so `groups` is replaced after an add-on
// error too.
PVR_ERROR PvrClient::GetChannelGroups(bool radio, PvrRecordCopies<PVR_CHANNEL_GROUP>& groups) {
  return Run("GetChannelGroups", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result = m_table->get_channel_groups(m_record, &handle, radio);
    groups = std::move(handle.groups);
    return result;
  });
}

// The add-on receives the caller's group record itself, so it should be one that came from
// GetChannelGroups, as RunGroupsTask does it.
PVR_ERROR PvrClient::GetChannelGroupMembers(const PVR_CHANNEL_GROUP& group,
                                            PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER>& members) {
  return Run("GetChannelGroupMembers", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result = m_table->get_channel_group_members(m_record, &handle, &group);
    members = std::move(handle.members);
    return result;
  });
}

// The record is passed by address and not copied here; it must stay valid for the length of the
// call.
PVR_ERROR PvrClient::DeleteChannel(const PVR_CHANNEL& channel) {
  return Run("DeleteChannel", PVR_ERROR_FAILURE,
             [&] { return m_table->delete_channel(m_record, &channel); });
}

// There is no separate argument for the new name, so the record has to carry it already.
PVR_ERROR PvrClient::RenameChannel(const PVR_CHANNEL& channel) {
  return Run("RenameChannel", PVR_ERROR_FAILURE,
             [&] { return m_table->rename_channel(m_record, &channel); });
}

PVR_ERROR PvrClient::OpenDialogChannelSettings(const PVR_CHANNEL& channel) {
  return Run("OpenDialogChannelSettings", PVR_ERROR_FAILURE,
             [&] { return m_table->open_dialog_channel_settings(m_record, &channel); });
}

PVR_ERROR PvrClient::OpenDialogChannelAdd(const PVR_CHANNEL& channel) {
  return Run("OpenDialogChannelAdd", PVR_ERROR_FAILURE,
             [&] { return m_table->open_dialog_channel_add(m_record, &channel); });
}

// Takes no channel, unlike the other two dialog calls.
PVR_ERROR PvrClient::OpenDialogChannelScan() {
  return Run("OpenDialogChannelScan", PVR_ERROR_FAILURE,
             [&] { return m_table->open_dialog_channel_scan(m_record); });
}

// The hook says which menu entry was chosen and the channel what it was chosen on; both are passed
// by address.
PVR_ERROR PvrClient::CallChannelMenuHook(const PVR_MENUHOOK& menuhook, const PVR_CHANNEL& channel) {
  return Run("CallChannelMenuHook", PVR_ERROR_FAILURE,
             [&] { return m_table->call_channel_menu_hook(m_record, &menuhook, &channel); });
}

}  // namespace mivu::host
