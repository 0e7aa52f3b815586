/*
 * Builds the C record through which an add-on sees one instance and passes setting changes to it.
 * The record points at members of this object, so the object must keep its address while the
 * add-on uses it. Each SetSetting overload picks the function for its value type and goes through
 * Deliver, which first decides whether the add-on may be called. The destructor needs the
 * LoadedAddon once more, so that must outlive the instance.
 */
#include "mivuhost/AddonInstance.h"

#include "mivuhost/LoadedAddon.h"

namespace mivu::host {

AddonInstance::AddonInstance(LoadedAddon& addon, uint32_t type, std::string id, std::unique_ptr<KindRecord> kind,
                             void* parent)
    : m_addon(addon), m_id(std::move(id)), m_kind(std::move(kind)) {
  m_info.type = type;
  // Taken from the member, since the parameter has been moved from and ends with the constructor.
  m_info.id = m_id.c_str();
  m_info.parent = parent;
  m_record.info = &m_info;
  m_record.settings = &m_settings;
  m_record.kind.any = m_kind ? m_kind->Record() : nullptr;
}

AddonInstance::~AddonInstance() { m_addon.DestroyInstance(&m_record); }

template <class Call>
ADDON_STATUS AddonInstance::Deliver(const char* what, Call&& call) {
  // Without an instance pointer from the add-on there is nothing to address, and MayCallAddon is
  // not asked.
  if (m_record.instance == nullptr || !m_addon.MayCallAddon(what)) {
    return ADDON_STATUS_FAILED;
  }
  return call();
}

ADDON_STATUS AddonInstance::SetSetting(const std::string& name, const std::string& value) {
  return Deliver("instance setting change", [&] {
    return m_settings.setting_change_string(m_record.instance, name.c_str(), value.c_str());
  });
}

ADDON_STATUS AddonInstance::SetSetting(const std::string& name, bool value) {
  return Deliver("instance setting change",
                 [&] { return m_settings.setting_change_boolean(m_record.instance, name.c_str(), value); });
}

ADDON_STATUS AddonInstance::SetSetting(const std::string& name, int value) {
  return Deliver("instance setting change",
                 [&] { return m_settings.setting_change_integer(m_record.instance, name.c_str(), value); });
}

ADDON_STATUS AddonInstance::SetSetting(const std::string& name, float value) {
  return Deliver("instance setting change",
                 [&] { return m_settings.setting_change_float(m_record.instance, name.c_str(), value); });
}

}  // namespace mivu::host
