#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mivu/c-api/addon_interface.h"
#include "mivuhost/AddonInstance.h"
#include "mivuhost/TypeVersions.h"

namespace mivu::host {

class Host;

// One add-on file loaded by the host. Order of use: Load, CheckVersions,
// Create, then instances and setting changes in any order, and the
// destructor (which destroys the add-on object and unloads the file). Every
// AddonInstance must be gone before the LoadedAddon.
//
// Calls into the add-on are refused (ADDON_STATUS_FAILED, logged to the
// host's log) when made from inside a call the add-on made to the host.
class LoadedAddon {
 public:
  // Opens the file (RTLD_NOW | RTLD_LOCAL) and finds its entry points. A
  // name without '/' is a file of the current folder, never a library of the
  // system's search path. Null with the reason in `error` when that fails.
  static std::unique_ptr<LoadedAddon> Load(const std::string& path, Host& host, std::string& error);
  ~LoadedAddon();

  LoadedAddon(const LoadedAddon&) = delete;
  LoadedAddon& operator=(const LoadedAddon&) = delete;

  std::string TypeVersion(int type) const;
  std::string TypeMinVersion(int type) const;
  // The host's verdict on every known type.
  std::vector<TypeCheck> CheckVersions() const;
  bool VersionsAccepted() const;

  // Calls ADDON_Create with the host's interface record.
  ADDON_STATUS Create();
  bool Created() const { return m_interface.addon != nullptr; }

  // Asks the add-on for an instance of `type`. On success the instance is
  // returned; otherwise null, with the add-on's answer in `status`.
  std::unique_ptr<AddonInstance> CreateInstance(uint32_t type, const std::string& id, ADDON_STATUS& status,
                                                AddonInstance* parent = nullptr);

  // Add-on setting changes.
  ADDON_STATUS SetSetting(const std::string& name, const std::string& value);
  ADDON_STATUS SetSetting(const std::string& name, bool value);
  ADDON_STATUS SetSetting(const std::string& name, int value);
  ADDON_STATUS SetSetting(const std::string& name, float value);

  Host& GetHost() { return m_host; }

 private:
  friend class AddonInstance;
  LoadedAddon(void* library, Host& host);
  // Whether the add-on may be called now; logs the refusal when not.
  bool MayCallAddon(const char* what);
  void DestroyInstance(MIVU_ADDON_INSTANCE_STRUCT* instance);

  void* m_library;
  Host& m_host;
  ADDON_Create_t m_create = nullptr;
  ADDON_GetTypeVersion_t m_typeVersion = nullptr;
  ADDON_GetTypeMinVersion_t m_typeMinVersion = nullptr;
  ADDON_CALLBACKS m_toAddon{};
  ADDON_HOST_INTERFACE m_interface{};
};

}  // namespace mivu::host
