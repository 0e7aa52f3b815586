// The host's PVR calls about timers and timer types.

#include "PvrClientCall.h"

namespace mivu::host {

using namespace pvr_client;

// The add-on supplies the array itself and sets both array and count. Its own free_timer_types
// goes along to TakeArray, because memory the add-on allocated has to be released by the add-on.
PVR_ERROR PvrClient::GetTimerTypes(PvrRecordCopies<PVR_TIMER_TYPE>& types) {
  return Run("GetTimerTypes", PVR_ERROR_FAILURE, [&] {
    PVR_TIMER_TYPE** array = nullptr;
    unsigned int count = 0;
    const PVR_ERROR result = m_table->get_timer_types(m_record, &array, &count);
    return TakeArray(m_record, result, array, count, types, m_table->free_timer_types);
  });
}

PVR_ERROR PvrClient::GetTimersAmount(int& amount) {
  return Run("GetTimersAmount", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    const PVR_ERROR result = m_table->get_timers_amount(m_record, &value);
    if (result == PVR_ERROR_NONE) {
      amount = value;
    }
    return result;
  });
}

// The timers do not come back through the result. While get_timers runs, the add-on calls
// transfer_timer_entry with this handle, and Transfer in PvrKind.cpp appends a deep copy of each
// record to handle.timers. The handle lives on the stack, so it is valid only during this call.
PVR_ERROR PvrClient::GetTimers(PvrRecordCopies<PVR_TIMER>& timers) {
  return Run("GetTimers", PVR_ERROR_FAILURE, [&] {
    PVR_HANDLE_STRUCT handle;
    const PVR_ERROR result = m_table->get_timers(m_record, &handle);
    // Moved whatever the result is: if two timers arrive before an error, the caller gets both
    // along with the error code, and the old contents of timers are replaced.
    timers = std::move(handle.timers);
    return result;
  });
}

PVR_ERROR PvrClient::AddTimer(const PVR_TIMER& timer) {
  return Run("AddTimer", PVR_ERROR_FAILURE, [&] { return m_table->add_timer(m_record, &timer); });
}

PVR_ERROR PvrClient::DeleteTimer(const PVR_TIMER& timer, bool force) {
  return Run("DeleteTimer", PVR_ERROR_FAILURE,
             [&] { return m_table->delete_timer(m_record, &timer, force); });
}

PVR_ERROR PvrClient::UpdateTimer(const PVR_TIMER& timer) {
  return Run("UpdateTimer", PVR_ERROR_FAILURE,
             [&] { return m_table->update_timer(m_record, &timer); });
}

PVR_ERROR PvrClient::CallTimerMenuHook(const PVR_MENUHOOK& menuhook, const PVR_TIMER& timer) {
  return Run("CallTimerMenuHook", PVR_ERROR_FAILURE,
             [&] { return m_table->call_timer_menu_hook(m_record, &menuhook, &timer); });
}

}  // namespace mivu::host
