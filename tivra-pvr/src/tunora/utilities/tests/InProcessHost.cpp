/*
 * Wires the add-on's global interface pointer and the Logger singleton to the test host on
 * construction and undoes both on destruction. Both are process-wide, so two instances at once
 * would overwrite each other.
 */
#include "tunora/utilities/tests/InProcessHost.h"

#include <mivu/AddonBase.h>
#include <mivu/Log.h>

#include "tunora/utilities/Logger.h"

namespace tunora::utilities::testing {

InProcessHost::InProcessHost(mivu::host::HostConfig config) : m_host(std::move(config)) {
  m_interface.to_host = m_host.Callbacks();
  m_interface.to_addon = &m_addonCallbacks;
  mivu::addon::CPrivateBase::m_interface = &m_interface;
  Logger::GetInstance().SetImplementation(
      [](LogLevel level, const char* message) { mivu::Log(static_cast<ADDON_LOG>(level), "%s", message); });
  Logger::GetInstance().SetPrefix("tivra-pvr");
}

InProcessHost::~InProcessHost() {
  // The sink goes first, because it logs through the interface pointer cleared below.
  Logger::GetInstance().SetImplementation([](LogLevel, const char*) {});
  Logger::GetInstance().SetPrefix("");
  mivu::addon::CPrivateBase::m_interface = nullptr;
}

}  // namespace tunora::utilities::testing
