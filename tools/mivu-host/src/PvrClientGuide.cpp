// The host's PVR calls about the programme guide.

#include "PvrClientCall.h"

namespace mivu::host {

using namespace pvr_client;

// The time range goes to the add-on as it is and the tags that come back are not filtered, so a
// caller with a strict range has to sort out the rest, as RunGuideTask does with programmes that
// are over.
PVR_ERROR PvrClient::GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                                      PvrRecordCopies<EPG_TAG>& tags) {
  return Run("GetEPGForChannel", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result =
        m_table->get_epg_for_channel(m_record, &handle, channelUid, start, end);
    // Replaces the caller's tags even when the add-on reports an error.
    tags = std::move(handle.tags);
    return result;
  });
}

// `recordable` is an answer only together with PVR_ERROR_NONE. Otherwise it keeps its earlier
// value, which must not be read as yes or no.
PVR_ERROR PvrClient::IsEPGTagRecordable(const EPG_TAG& tag, bool& recordable) {
  return Run("IsEPGTagRecordable", PVR_ERROR_FAILURE, [&] {
    bool value = false;
    const PVR_ERROR result = m_table->is_epg_tag_recordable(m_record, &tag, &value);
    if (result == PVR_ERROR_NONE) {
      recordable = value;
    }
    return result;
  });
}

// The local starts as false, so an add-on that succeeds without writing an answer counts as saying
// no.
PVR_ERROR PvrClient::IsEPGTagPlayable(const EPG_TAG& tag, bool& playable) {
  return Run("IsEPGTagPlayable", PVR_ERROR_FAILURE, [&] {
    bool value = false;
    const PVR_ERROR result = m_table->is_epg_tag_playable(m_record, &tag, &value);
    if (result == PVR_ERROR_NONE) {
      playable = value;
    }
    return result;
  });
}

// The entries are plain values, so TakeEdl copies them into an ordinary vector before the add-on's
// array goes back. Success with a null array leaves `edl` uncleared.
PVR_ERROR PvrClient::GetEPGTagEdl(const EPG_TAG& tag, std::vector<PVR_EDL_ENTRY>& edl) {
  return Run("GetEPGTagEdl", PVR_ERROR_FAILURE, [&] {
    PVR_EDL_ENTRY** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result = m_table->get_epg_tag_edl(m_record, &tag, &array, &count);
    return TakeEdl(m_record, result, array, count, edl);
  });
}

// The array goes back through free_properties, the same function as for a channel's stream
// properties.
PVR_ERROR PvrClient::GetEPGTagStreamProperties(const EPG_TAG& tag,
                                               PvrRecordCopies<PVR_NAMED_VALUE>& properties) {
  return Run("GetEPGTagStreamProperties", PVR_ERROR_FAILURE, [&] {
    PVR_NAMED_VALUE** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result = m_table->get_epg_tag_stream_properties(m_record, &tag, &array, &count);
    return TakeArray(m_record, result, array, count, properties, m_table->free_properties);
  });
}

// No range is checked here; the number of days reaches the add-on unchanged.
PVR_ERROR PvrClient::SetEPGMaxPastDays(int days) {
  return Run("SetEPGMaxPastDays", PVR_ERROR_FAILURE,
             [&] { return m_table->set_epg_max_past_days(m_record, days); });
}

PVR_ERROR PvrClient::SetEPGMaxFutureDays(int days) {
  return Run("SetEPGMaxFutureDays", PVR_ERROR_FAILURE,
             [&] { return m_table->set_epg_max_future_days(m_record, days); });
}

// Run calls the lambda before it returns, so capturing the two records by reference is enough.
PVR_ERROR PvrClient::CallEPGMenuHook(const PVR_MENUHOOK& menuhook, const EPG_TAG& tag) {
  return Run("CallEPGMenuHook", PVR_ERROR_FAILURE,
             [&] { return m_table->call_epg_menu_hook(m_record, &menuhook, &tag); });
}

}  // namespace mivu::host
