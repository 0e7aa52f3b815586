/*
 * Loads an add-on's shared library, looks up its three entry points and carries the host's calls
 * to it. Load comes first; the versions can be asked from then on, while instances and settings
 * need a successful Create, which hands over m_interface and has the add-on fill m_toAddon. Calls
 * through these tables first pass MayCallAddon, which refuses them while the add-on is itself
 * calling the host. Instances must be destroyed before this object, since their destruction goes
 * through its tables and the library's code.
 */
#include "mivuhost/LoadedAddon.h"

#include <dlfcn.h>
#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ShownLocation.h>

#include "mivuhost/Host.h"
#include "mivuhost/HostCallScope.h"

namespace mivu::host {

namespace {

// Appends to the error instead of replacing it, so one message names every missing function:
// "missing entry point ADDON_Create, missing entry point ADDON_GetTypeVersion". The caller must
// start with an empty error.
template <class Function>
Function FindEntryPoint(void* library, const char* name, std::string& error) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    error += std::string(error.empty() ? "" : ", ") + "missing entry point " + name;
  }
  return reinterpret_cast<Function>(symbol);
}

// Building a std::string from a null pointer is undefined, so a null version becomes "0.0.0".
std::string VersionText(const char* text) { return text ? text : "0.0.0"; }

}  // namespace

std::unique_ptr<LoadedAddon> LoadedAddon::Load(const std::string& file, Host& host, std::string& error) {
  // dlopen looks a bare name up in the system's library path.
  const std::string path = file.find('/') == std::string::npos ? "./" + file : file;
  // RTLD_NOW makes an unresolved function fail here, with a reason to show, rather than at its
  // first call. RTLD_LOCAL keeps the add-on's symbols from serving libraries loaded later.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // The loader's reason starts with the path as given; it is shown as a
    // location is.
    const char* loaderReason = dlerror();
    std::string reason = loaderReason ? loaderReason : "it cannot be loaded";
    // The 2 covers the colon and space after the path, which the next line puts back in its shown
    // form.
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    error = tools::ShownPath(path) + ": " + tools::EscapeControlCharacters(reason);
    return nullptr;
  }
  // The object owns the library from here on, so the failing return below closes it through the
  // destructor.
  std::unique_ptr<LoadedAddon> addon(new LoadedAddon(library, host));
  error.clear();
  addon->m_create = FindEntryPoint<ADDON_Create_t>(library, "ADDON_Create", error);
  addon->m_typeVersion = FindEntryPoint<ADDON_GetTypeVersion_t>(library, "ADDON_GetTypeVersion", error);
  addon->m_typeMinVersion = FindEntryPoint<ADDON_GetTypeMinVersion_t>(library, "ADDON_GetTypeMinVersion", error);
  if (!error.empty()) {
    error = tools::ShownPath(path) + ": " + error;
    return nullptr;
  }
  return addon;
}

LoadedAddon::LoadedAddon(void* library, Host& host) : m_library(library), m_host(host) {
  m_interface.to_host = host.Callbacks();
  // The add-on receives the address of a member, so this object must stay where it is for as long
  // as the add-on is in use.
  m_interface.to_addon = &m_toAddon;
}

LoadedAddon::~LoadedAddon() {
  // destroy must run before dlclose, which may unmap its code. When the call is refused, the
  // library is closed all the same.
  if (m_interface.addon != nullptr && m_toAddon.destroy != nullptr && MayCallAddon("destroy")) {
    m_toAddon.destroy(m_interface.addon);
  }
  dlclose(m_library);
}

std::string LoadedAddon::TypeVersion(int type) const { return VersionText(m_typeVersion(type)); }

std::string LoadedAddon::TypeMinVersion(int type) const { return VersionText(m_typeMinVersion(type)); }

// Needs no created add-on, as both version functions are entry points found by Load.
std::vector<TypeCheck> LoadedAddon::CheckVersions() const {
  std::vector<TypeCheck> checks;
  for (const int type : KnownTypes()) {
    checks.push_back(CheckType(type, TypeVersion(type), TypeMinVersion(type)));
  }
  return checks;
}

bool LoadedAddon::VersionsAccepted() const {
  for (const TypeCheck& check : CheckVersions()) {
    if (!check.ok) {
      return false;
    }
  }
  return true;
}

// A refused call is logged and dropped, not put off; `what` only names it in the log.
bool LoadedAddon::MayCallAddon(const char* what) {
  if (HostCallScope::Active()) {
    m_host.Log().Add(ADDON_LOG_ERROR,
                     std::string("mivu-host: refused to call the add-on (") + what + ") from inside its own call");
    return false;
  }
  return true;
}

ADDON_STATUS LoadedAddon::Create() {
  // A second Create is refused without reaching the add-on.
  if (Created() || !MayCallAddon("create")) {
    return ADDON_STATUS_FAILED;
  }
  const ADDON_STATUS status = m_create(&m_interface);
  // create_instance stands for the whole table here: CreateInstance calls it without a null check
  // of its own.
  if (m_interface.addon != nullptr && m_toAddon.create_instance == nullptr) {
    m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: the add-on did not fill its callbacks");
    return ADDON_STATUS_FAILED;
  }
  return status;
}

std::unique_ptr<AddonInstance> LoadedAddon::CreateInstance(uint32_t type, const std::string& id,
                                                           ADDON_STATUS& status, AddonInstance* parent) {
  // Set before the checks, so that a caller who gets null from an early return also finds a
  // failure in `status`.
  status = ADDON_STATUS_FAILED;
  if (!Created() || !MayCallAddon("create instance")) {
    return nullptr;
  }
  const InstanceKind* kind = FindInstanceKind(type);
  // An unknown type is still offered to the add-on, with a null record, and its own status
  // decides. A null parent gives a null parent handle.
  std::unique_ptr<AddonInstance> instance(new AddonInstance(
      *this, type, id, kind ? kind->MakeRecord(m_host) : nullptr, parent ? parent->Handle() : nullptr));
  status = m_toAddon.create_instance(m_interface.addon, instance->Record());
  if (status != ADDON_STATUS_SUCCESS) {
    // An object the add-on kept despite its failure is destroyed with `instance`.
    return nullptr;
  }
  return instance;
}

void LoadedAddon::DestroyInstance(MIVU_ADDON_INSTANCE_STRUCT* instance) {
  // A null member means the add-on made no object, as after a failed creation, so there is nothing
  // to destroy.
  if (instance->instance != nullptr && MayCallAddon("destroy instance")) {
    m_toAddon.destroy_instance(m_interface.addon, instance);
  }
}

// The value's C++ type alone picks the callback among the four overloads, so the caller must pass
// the type the setting has. Each one fails without reaching the add-on when it is not created or
// is calling the host.
ADDON_STATUS LoadedAddon::SetSetting(const std::string& name, const std::string& value) {
  if (!Created() || !MayCallAddon("setting change")) {
    return ADDON_STATUS_FAILED;
  }
  return m_toAddon.setting_change_string(m_interface.addon, name.c_str(), value.c_str());
}

ADDON_STATUS LoadedAddon::SetSetting(const std::string& name, bool value) {
  if (!Created() || !MayCallAddon("setting change")) {
    return ADDON_STATUS_FAILED;
  }
  return m_toAddon.setting_change_boolean(m_interface.addon, name.c_str(), value);
}

ADDON_STATUS LoadedAddon::SetSetting(const std::string& name, int value) {
  if (!Created() || !MayCallAddon("setting change")) {
    return ADDON_STATUS_FAILED;
  }
  return m_toAddon.setting_change_integer(m_interface.addon, name.c_str(), value);
}

ADDON_STATUS LoadedAddon::SetSetting(const std::string& name, float value) {
  if (!Created() || !MayCallAddon("setting change")) {
    return ADDON_STATUS_FAILED;
  }
  return m_toAddon.setting_change_float(m_interface.addon, name.c_str(), value);
}

}  // namespace mivu::host
