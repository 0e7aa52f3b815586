#pragma once

#include <cstdint>
#include <string>

#include "mivu/c-api/addon_base.h"

namespace mivu::addon {

// A view of one host instance record. Holds only the pointer, so it is copied
// freely; the record must outlive every copy (the host keeps it until the
// instance is destroyed).
class IInstanceInfo {
 public:
  explicit IInstanceInfo(MIVU_ADDON_INSTANCE_STRUCT* instance) : m_instance(instance) {}

  uint32_t GetType() const { return m_instance->info->type; }
  // The host's instance id; a null id reads as the empty text.
  std::string GetId() const { return m_instance->info->id ? m_instance->info->id : ""; }
  // The existing instance object asked first to create this one, or null.
  void* GetParentInstance() const { return m_instance->info->parent; }
  MIVU_ADDON_INSTANCE_STRUCT* GetInstanceStruct() const { return m_instance; }

 private:
  MIVU_ADDON_INSTANCE_STRUCT* m_instance;
};

}  // namespace mivu::addon
