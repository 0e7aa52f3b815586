#pragma once

// Puts a test host behind the binding, the way ADDON_Create would, so tests
// drive the host through the binding's own calls (CFile, Log, settings, ...).

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestPaths.h"
#include "mivu/AddonBase.h"
#include "mivuhost/Host.h"

namespace mivu::host::testing {

class BoundHost {
 public:
  explicit BoundHost(HostConfig config = {}) : m_host(std::move(config)) {
    m_interface.to_host = m_host.Callbacks();
    m_interface.to_addon = &m_toAddon;
    addon::CPrivateBase::m_interface = &m_interface;
  }
  ~BoundHost() { addon::CPrivateBase::m_interface = nullptr; }

  Host& host() { return m_host; }

 private:
  Host m_host;
  ADDON_CALLBACKS m_toAddon{};
  ADDON_HOST_INTERFACE m_interface{};
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mivu-host-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string Path(const std::string& child = "") const { return child.empty() ? m_path : m_path + "/" + child; }

 private:
  std::string m_path;
};

using ::mivu::test_paths::BuildDir;

}  // namespace mivu::host::testing
