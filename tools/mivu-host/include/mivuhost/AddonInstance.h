#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mivu/c-api/addon_interface.h"
#include "mivuhost/InstanceKind.h"

namespace mivu::host {

class LoadedAddon;

// One instance the host asked an add-on for: the host's instance record, its
// info and setting table, and the kind record. The add-on's object is
// destroyed with this object, which must not outlive its LoadedAddon.
class AddonInstance {
 public:
  ~AddonInstance();

  AddonInstance(const AddonInstance&) = delete;
  AddonInstance& operator=(const AddonInstance&) = delete;

  uint32_t Type() const { return m_info.type; }
  const std::string& Id() const { return m_id; }
  // The add-on's instance object (its handle), null once destroyed.
  void* Handle() const { return m_record.instance; }
  // The kind record, or null for a type without a registered kind.
  void* KindRecordPointer() const { return m_record.kind.any; }
  MIVU_ADDON_INSTANCE_STRUCT* Record() { return &m_record; }

  ADDON_STATUS SetSetting(const std::string& name, const std::string& value);
  ADDON_STATUS SetSetting(const std::string& name, bool value);
  ADDON_STATUS SetSetting(const std::string& name, int value);
  ADDON_STATUS SetSetting(const std::string& name, float value);

 private:
  friend class LoadedAddon;
  AddonInstance(LoadedAddon& addon, uint32_t type, std::string id, std::unique_ptr<KindRecord> kind,
                void* parent);
  template <class Call>
  ADDON_STATUS Deliver(const char* what, Call&& call);

  LoadedAddon& m_addon;
  std::string m_id;
  std::unique_ptr<KindRecord> m_kind;
  MIVU_ADDON_INSTANCE_INFO m_info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS m_settings{};
  MIVU_ADDON_INSTANCE_STRUCT m_record{};
};

}  // namespace mivu::host
