#include "FakeHost.h"

#include <cstdlib>
#include <cstring>

#include "mivu/AddonBase.h"

namespace mivu::testing {

namespace {

FakeHost& Fake(void* handle) { return *static_cast<FakeHost*>(handle); }

void FillAddonTable(ADDON_HOST_ADDON& table) {
  table.get_addon_path = [](void* h) { return Fake(h).GiveText(Fake(h).addonPath); };
  table.get_user_path = [](void* h) { return Fake(h).GiveText(Fake(h).userPath); };
  table.get_localized_string = [](void* h, uint32_t id) -> char* {
    const auto found = Fake(h).localized.find(id);
    return found == Fake(h).localized.end() ? nullptr : Fake(h).GiveText(found->second);
  };
  table.get_setting_bool = [](void* h, const char* name, bool* value) {
    const auto found = Fake(h).boolSettings.find(name);
    if (found == Fake(h).boolSettings.end()) return false;
    *value = found->second;
    return true;
  };
  table.get_setting_int = [](void* h, const char* name, int32_t* value) {
    const auto found = Fake(h).intSettings.find(name);
    if (found == Fake(h).intSettings.end()) return false;
    *value = found->second;
    return true;
  };
  table.get_setting_string = [](void* h, const char* name, char** value) {
    const auto found = Fake(h).stringSettings.find(name);
    if (found == Fake(h).stringSettings.end()) return false;
    *value = Fake(h).GiveText(found->second.second);
    return found->second.first;
  };
  table.set_setting_bool = [](void* h, const char* name, bool value) {
    Fake(h).settingWrites.emplace_back(name, value ? "true" : "false");
    return true;
  };
  table.set_setting_int = [](void* h, const char* name, int32_t value) {
    Fake(h).settingWrites.emplace_back(name, std::to_string(value));
    return true;
  };
  table.set_setting_string = [](void* h, const char* name, const char* value) {
    Fake(h).settingWrites.emplace_back(name, value);
    return true;
  };
}

void FillFileTable(ADDON_HOST_FILESYSTEM& table) {
  table.directory_exists = [](void* h, const char* path) {
    Fake(h).calls.push_back(std::string("directory_exists ") + path);
    return Fake(h).folders.count(path) != 0;
  };
  table.create_directory = [](void* h, const char* path) {
    Fake(h).calls.push_back(std::string("create_directory ") + path);
    if (!Fake(h).folderCreationWorks) return false;
    Fake(h).folders.insert(path);
    return true;
  };
  table.open_file_for_write = [](void* h, const char* path, bool) -> void* {
    Fake(h).calls.push_back(std::string("open_file_for_write ") + path);
    const std::string location(path);
    const std::string folder = location.substr(0, location.find_last_of('/') + 1);
    const bool opens = Fake(h).writablePaths.count(location) != 0 && Fake(h).folders.count(folder) != 0;
    return opens ? h : nullptr;
  };
  table.open_file = [](void* h, const char* path, uint32_t) -> void* {
    Fake(h).calls.push_back(std::string("open_file ") + path);
    return h;
  };
  table.read_file = [](void* h, void*, void* buffer, uint64_t size) -> int64_t {
    Fake(h).calls.push_back("read_file");
    if (Fake(h).readResults.empty()) return 0;
    const int64_t result = Fake(h).readResults.front();
    Fake(h).readResults.erase(Fake(h).readResults.begin());
    if (result > 0) std::memset(buffer, 'x', std::min<uint64_t>(size, static_cast<uint64_t>(result)));
    return result;
  };
  table.close_file = [](void* h, void*) { Fake(h).calls.push_back("close_file"); };
  table.curl_open = [](void* h, void*, uint32_t) {
    Fake(h).calls.push_back("curl_open");
    return true;
  };
  table.curl_add_option = [](void* h, void*, int32_t, const char*, const char*) {
    Fake(h).calls.push_back("curl_add_option");
    return true;
  };
}

void FillDialogTables(ADDON_HOST_DIALOG_KEYBOARD& keyboard, ADDON_HOST_DIALOG_PROGRESS& progress) {
  keyboard.show_and_get_input = [](void* h, const char*, char** out, const char*, bool, bool, uint32_t) {
    *out = Fake(h).GiveText(Fake(h).keyboardText);
    return Fake(h).keyboardConfirms;
  };
  progress.create = [](void* h) -> void* {
    Fake(h).calls.push_back("progress create");
    return Fake(h).progressAvailable ? h : nullptr;
  };
  progress.destroy = [](void* h, void*) { Fake(h).calls.push_back("progress destroy"); };
  progress.is_canceled = [](void* h, void*) {
    Fake(h).calls.push_back("progress is_canceled");
    return true;
  };
  progress.set_heading = [](void* h, void*, const char*) { Fake(h).calls.push_back("progress set_heading"); };
}

}  // namespace

FakeHost::FakeHost() {
  m_callbacks.handle = this;
  m_callbacks.free_string = [](void* h, char* text) {
    ++Fake(h).textsFreed;
    std::free(text);
  };
  m_callbacks.log = [](void* h, ADDON_LOG level, const char* text) { Fake(h).logs.emplace_back(level, text); };
  m_general.is_addon_installed = [](void* h, const char* id, char** version, bool* enabled) {
    if (std::string(id) != "inputstream.sorvane") return false;
    *version = Fake(h).GiveText("2.1.0");
    *enabled = true;
    return true;
  };
  FillAddonTable(m_addon);
  FillFileTable(m_files);
  FillDialogTables(m_keyboard, m_progress);
  m_gui.dialog_keyboard = &m_keyboard;
  m_gui.dialog_progress = &m_progress;
  m_gui.dialog_select = &m_select;
  m_callbacks.general = &m_general;
  m_callbacks.addon = &m_addon;
  m_callbacks.filesystem = &m_files;
  m_callbacks.gui = &m_gui;
  m_interface.to_host = &m_callbacks;
  m_interface.to_addon = &m_toAddon;
  addon::CPrivateBase::m_interface = &m_interface;
}

FakeHost::~FakeHost() { addon::CPrivateBase::m_interface = nullptr; }

char* FakeHost::GiveText(const std::optional<std::string>& text) {
  if (!text) {
    return nullptr;
  }
  ++textsGiven;
  return strdup(text->c_str());
}

}  // namespace mivu::testing
