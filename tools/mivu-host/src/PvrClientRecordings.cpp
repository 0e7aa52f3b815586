// The host's PVR calls about recordings.

#include "PvrClientCall.h"

namespace mivu::host {

using namespace pvr_client;

// `deleted` chooses between the recordings in the trash and the others; the same flag has to go to
// GetRecordings for the number and the list to match.
PVR_ERROR PvrClient::GetRecordingsAmount(bool deleted, int& amount) {
  return Run("GetRecordingsAmount", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result = m_table->get_recordings_amount(m_record, deleted, &value);
    if (result == PVR_ERROR_NONE) {
      amount = value;
    }
    return result;
  });
}

// The add-on fills the handle's recordings during the call, and they are moved out before the
// handle ends.
PVR_ERROR PvrClient::GetRecordings(bool deleted, PvrRecordCopies<PVR_RECORDING>& recordings) {
  return Run("GetRecordings", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result = m_table->get_recordings(m_record, &handle, deleted);
    // Not tied to success: an error partway leaves the recordings delivered so far in the caller's
    // list, so the result decides whether the list is complete.
    recordings = std::move(handle.recordings);
    return result;
  });
}

// Success means only that the add-on said so; lists fetched earlier are not changed here and have
// to be fetched again.
PVR_ERROR PvrClient::DeleteRecording(const PVR_RECORDING& recording) {
  return Run("DeleteRecording", PVR_ERROR_FAILURE,
             [&] { return m_table->delete_recording(m_record, &recording); });
}

PVR_ERROR PvrClient::UndeleteRecording(const PVR_RECORDING& recording) {
  return Run("UndeleteRecording", PVR_ERROR_FAILURE,
             [&] { return m_table->undelete_recording(m_record, &recording); });
}

// Takes no recording, as it applies to the whole trash.
PVR_ERROR PvrClient::DeleteAllRecordingsFromTrash() {
  return Run("DeleteAllRecordingsFromTrash", PVR_ERROR_FAILURE,
             [&] { return m_table->delete_all_recordings_from_trash(m_record); });
}

// Just the record is passed, so the new name must be set in it before the call.
PVR_ERROR PvrClient::RenameRecording(const PVR_RECORDING& recording) {
  return Run("RenameRecording", PVR_ERROR_FAILURE,
             [&] { return m_table->rename_recording(m_record, &recording); });
}

// As with renaming, the new lifetime travels inside the record.
PVR_ERROR PvrClient::SetRecordingLifetime(const PVR_RECORDING& recording) {
  return Run("SetRecordingLifetime", PVR_ERROR_FAILURE,
             [&] { return m_table->set_recording_lifetime(m_record, &recording); });
}

// The new count is an argument of its own, and the record, which is const, keeps whatever count it
// held.
PVR_ERROR PvrClient::SetRecordingPlayCount(const PVR_RECORDING& recording, int count) {
  return Run("SetRecordingPlayCount", PVR_ERROR_FAILURE,
             [&] { return m_table->set_recording_play_count(m_record, &recording, count); });
}

// The position is separate from the record too, so a later read should use
// GetRecordingLastPlayedPosition and not the caller's old copy.
PVR_ERROR PvrClient::SetRecordingLastPlayedPosition(const PVR_RECORDING& recording, int seconds) {
  return Run("SetRecordingLastPlayedPosition", PVR_ERROR_FAILURE, [&] {
    return m_table->set_recording_last_played_position(m_record, &recording, seconds);
  });
}

// A position of 0 can be a real answer, so failure is told by the result alone and `seconds` is
// then left unchanged.
PVR_ERROR PvrClient::GetRecordingLastPlayedPosition(const PVR_RECORDING& recording, int& seconds) {
  return Run("GetRecordingLastPlayedPosition", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result =
        m_table->get_recording_last_played_position(m_record, &recording, &value);
    if (result == PVR_ERROR_NONE) {
      seconds = value;
    }
    return result;
  });
}

// Null entries in the add-on's array are skipped, so `edl` can end up shorter than the reported
// count. The array is handed back after an error as well, while `edl` then keeps its earlier
// contents.
PVR_ERROR PvrClient::GetRecordingEdl(const PVR_RECORDING& recording,
                                     std::vector<PVR_EDL_ENTRY>& edl) {
  return Run("GetRecordingEdl", PVR_ERROR_FAILURE, [&] {
    PVR_EDL_ENTRY** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result = m_table->get_recording_edl(m_record, &recording, &array, &count);
    return TakeEdl(m_record, result, array, count, edl);
  });
}

// The size is 64 bits wide, since a recording can easily pass the 2 GiB that a 32-bit int can
// hold.
PVR_ERROR PvrClient::GetRecordingSize(const PVR_RECORDING& recording, int64_t& size) {
  return Run("GetRecordingSize", PVR_ERROR_FAILURE, [&] {
    int64_t value = 0;
    const PVR_ERROR result = m_table->get_recording_size(m_record, &recording, &value);
    if (result == PVR_ERROR_NONE) {
      size = value;
    }
    return result;
  });
}

// TakeArray clears `properties` before copying, so a successful call with an array replaces
// earlier entries instead of adding to them.
PVR_ERROR PvrClient::GetRecordingStreamProperties(const PVR_RECORDING& recording,
                                                  PvrRecordCopies<PVR_NAMED_VALUE>& properties) {
  return Run("GetRecordingStreamProperties", PVR_ERROR_FAILURE, [&] {
    PVR_NAMED_VALUE** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result =
        m_table->get_recording_stream_properties(m_record, &recording, &array, &count);
    return TakeArray(m_record, result, array, count, properties, m_table->free_properties);
  });
}

// The hook's address comes before the recording's, in the order the add-on's table expects.
PVR_ERROR PvrClient::CallRecordingMenuHook(const PVR_MENUHOOK& menuhook,
                                           const PVR_RECORDING& recording) {
  return Run("CallRecordingMenuHook", PVR_ERROR_FAILURE,
             [&] { return m_table->call_recording_menu_hook(m_record, &menuhook, &recording); });
}

}  // namespace mivu::host
