/*
 * Turns the host's add-on calls into work on Tunora instances. Creation initialises an instance
 * before it enters the registry, setting changes walk the registry, and destruction takes the id
 * out again. The three share m_instances under one mutex.
 */
#include "addon/TunoraAddon.h"

#include <mivu/Log.h>

#include <memory>

#include "Tunora.h"
#include "tunora/utilities/Logger.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;

// The host knows levels 0 to 4; anything else is logged as debug.
ADDON_LOG HostLevel(LogLevel level) {
  const int value = static_cast<int>(level);
  return value >= ADDON_LOG_INFO && value <= ADDON_LOG_CRITICAL ? static_cast<ADDON_LOG>(value) : ADDON_LOG_DEBUG;
}

}  // namespace

ADDON_STATUS CTunoraAddon::Create() {
  Logger::GetInstance().SetImplementation(
      [](LogLevel level, const char* message) { mivu::Log(HostLevel(level), "%s", message); });
  Logger::GetInstance().SetPrefix("tivra-pvr");
  Logger::Log(LogLevel::LEVEL_INFO, "%s starting Tivra PVR client...", "Create");
  return ADDON_STATUS_SUCCESS;
}

ADDON_STATUS CTunoraAddon::SetSetting(const std::string& name, const mivu::addon::CSettingValue& value) {
  std::lock_guard<std::mutex> lock(m_instancesMutex);
  for (const auto& [id, instance] : m_instances) {
    if (instance == nullptr) continue;
    instance->OnSettingChanged(name, value);
    if (instance->RestartRequested()) return ADDON_STATUS_RESTART_NEEDED;
  }
  return ADDON_STATUS_SUCCESS;
}

ADDON_STATUS CTunoraAddon::CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) {
  if (info.GetType() != ADDON_INSTANCE_PVR) return ADDON_STATUS_UNHANDLED;
  auto instance = std::make_unique<Tunora>(info);
  // On failure the unique_ptr deletes the instance, and neither the handle nor the registry has
  // seen it.
  if (!instance->Initialise()) return ADDON_STATUS_FAILED;
  Tunora* created = instance.release();
  // Converted to the base class first, because a void pointer keeps no type and the base may lie
  // at another address than the Tunora object.
  handle = static_cast<mivu::addon::IAddonInstance*>(created);
  std::lock_guard<std::mutex> lock(m_instancesMutex);
  // A taken id keeps its first entry; the later instance works but hears of no setting changes.
  m_instances.try_emplace(info.GetId(), created);
  return ADDON_STATUS_SUCCESS;
}

void CTunoraAddon::DestroyInstance(const mivu::addon::IInstanceInfo& info, void*) {
  if (info.GetType() != ADDON_INSTANCE_PVR) return;
  std::lock_guard<std::mutex> lock(m_instancesMutex);
  m_instances.erase(info.GetId());
}

}  // namespace tunora
