// The host's PVR calls for the backend as a whole: capabilities, names,
// drive space, the settings menu hook and the power-state notices.

#include "PvrClientCall.h"
#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"

namespace mivu::host {

using namespace pvr_client;

// The cast is not checked at run time: `instance` must be a PVR instance, or its record is read as
// the wrong type.
PvrClient::PvrClient(AddonInstance& instance)
    : PvrClient(static_cast<const AddonInstance_PVR*>(instance.KindRecordPointer())) {}

// Members are initialised in the order the class declares them, so m_record has to be declared
// before m_table and m_events, which read through it. host_instance must already hold the
// PvrEvents pointer when the client is built, and the record must outlive the client.
PvrClient::PvrClient(const AddonInstance_PVR* record)
    : m_record(record),
      m_table(m_record->to_addon),
      m_events(static_cast<PvrEvents*>(m_record->to_host->host_instance)) {}

// Run asks this before each call. While a HostCallScope is active, the add-on's table is not
// touched: the refusal is logged with the call's name and Run returns the caller's `refused`
// value.
bool PvrClient::MayCall(const char* what) {
  if (HostCallScope::Active()) {
    m_events->GetHost().Log().Add(ADDON_LOG_ERROR,
                                  std::string("mivu-host: refused to call the add-on (") + what +
                                      ") from inside its own call");
    return false;
  }
  return true;
}

// Both a refused call and a failing add-on can give PVR_ERROR_FAILURE; only the refusal leaves the
// log entry from MayCall.
PVR_ERROR PvrClient::GetCapabilities(PvrRecordCopy<PVR_ADDON_CAPABILITIES>& capabilities) {
  return Run("GetCapabilities", PVR_ERROR_FAILURE, [&] {
    PVR_ADDON_CAPABILITIES record{};
    const PVR_ERROR result = m_table->get_capabilities(m_record, &record);
    if (result == PVR_ERROR_NONE) {
      // The copy has to be made before free_capabilities below, which may release what the record
      // points to. On an error the caller's `capabilities` stay as they were.
      capabilities = PvrRecordCopy<PVR_ADDON_CAPABILITIES>(record);
    }
    // Runs on failure too. The record was zeroed beforehand, so the add-on gets no stray pointers
    // to free even if it filled in nothing.
    m_table->free_capabilities(m_record, &record);
    return result;
  });
}

// The text belongs to the add-on until TakeText has copied it and returned it through free_string.
// `name` changes only when the call succeeds and the text is not null.
PVR_ERROR PvrClient::GetBackendName(std::string& name) {
  return Run("GetBackendName", PVR_ERROR_FAILURE, [&] {
    char* text = nullptr;
    const PVR_ERROR result = m_table->get_backend_name(m_record, &text);
    return TakeText(m_record, result, text, name);
  });
}

// A null text with PVR_ERROR_NONE leaves `version` unchanged, so a caller should start with an
// empty string.
PVR_ERROR PvrClient::GetBackendVersion(std::string& version) {
  return Run("GetBackendVersion", PVR_ERROR_FAILURE, [&] {
    char* text = nullptr;
    const PVR_ERROR result = m_table->get_backend_version(m_record, &text);
    return TakeText(m_record, result, text, version);
  });
}

PVR_ERROR PvrClient::GetBackendHostname(std::string& hostname) {
  return Run("GetBackendHostname", PVR_ERROR_FAILURE, [&] {
    char* text = nullptr;
    const PVR_ERROR result = m_table->get_backend_hostname(m_record, &text);
    return TakeText(m_record, result, text, hostname);
  });
}

PVR_ERROR PvrClient::GetConnectionString(std::string& connection) {
  return Run("GetConnectionString", PVR_ERROR_FAILURE, [&] {
    char* text = nullptr;
    const PVR_ERROR result = m_table->get_connection_string(m_record, &text);
    return TakeText(m_record, result, text, connection);
  });
}

// The add-on writes to local values, so `total` and `used` change together on success and neither
// changes on an error.
PVR_ERROR PvrClient::GetDriveSpace(uint64_t& total, uint64_t& used) {
  return Run("GetDriveSpace", PVR_ERROR_FAILURE, [&] {
    uint64_t totalValue = 0;
    uint64_t usedValue = 0;
    const PVR_ERROR result = m_table->get_drive_space(m_record, &totalValue, &usedValue);
    if (result == PVR_ERROR_NONE) {
      total = totalValue;
      used = usedValue;
    }
    return result;
  });
}

// The add-on gets the address of the caller's own record, which has to stay valid until the call
// returns.
PVR_ERROR PvrClient::CallSettingsMenuHook(const PVR_MENUHOOK& menuhook) {
  return Run("CallSettingsMenuHook", PVR_ERROR_FAILURE,
             [&] { return m_table->call_settings_menu_hook(m_record, &menuhook); });
}

// The power-state notices carry no data; the add-on's answer is passed back unchanged.
PVR_ERROR PvrClient::OnSystemSleep() {
  return Run("OnSystemSleep", PVR_ERROR_FAILURE,
             [&] { return m_table->on_system_sleep(m_record); });
}

PVR_ERROR PvrClient::OnSystemWake() {
  return Run("OnSystemWake", PVR_ERROR_FAILURE, [&] { return m_table->on_system_wake(m_record); });
}

PVR_ERROR PvrClient::OnPowerSavingActivated() {
  return Run("OnPowerSavingActivated", PVR_ERROR_FAILURE,
             [&] { return m_table->on_power_saving_activated(m_record); });
}

PVR_ERROR PvrClient::OnPowerSavingDeactivated() {
  return Run("OnPowerSavingDeactivated", PVR_ERROR_FAILURE,
             [&] { return m_table->on_power_saving_deactivated(m_record); });
}

}  // namespace mivu::host
