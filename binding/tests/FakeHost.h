#pragma once

// A scripted stand-in for the host's callback tables, installed as the
// binding's interface record for the life of the object. It records what the
// binding asks and answers what the test sets up, including the awkward
// answers (null texts, untouched out values) a real host may give.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mivu/c-api/addon_interface.h"

namespace mivu::testing {

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();

  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  ADDON_HOST_INTERFACE& Interface() { return m_interface; }

  // Log lines the binding wrote.
  std::vector<std::pair<ADDON_LOG, std::string>> logs;
  // Every host call by name, in order (files and dialogs).
  std::vector<std::string> calls;
  // Host texts handed out and given back.
  int textsGiven = 0;
  int textsFreed = 0;

  // Answers of the add-on table; nullopt makes the host answer null.
  std::optional<std::string> userPath = "/u/data";
  std::optional<std::string> addonPath = "/a/addon";
  std::map<uint32_t, std::optional<std::string>> localized;
  // Settings the host knows; unknown ones leave the out value untouched.
  std::map<std::string, int> intSettings;
  std::map<std::string, bool> boolSettings;
  // A string setting: (success flag, text or null).
  std::map<std::string, std::pair<bool, std::optional<std::string>>> stringSettings;
  std::vector<std::pair<std::string, std::string>> settingWrites;

  // Answers of the keyboard dialog and the progress dialog.
  bool keyboardConfirms = true;
  std::optional<std::string> keyboardText;
  bool progressAvailable = true;

  // The file table: folders that exist, whether creating one works, paths
  // that open for writing, and what a read returns.
  std::set<std::string> folders;
  bool folderCreationWorks = true;
  std::set<std::string> writablePaths;
  std::vector<int64_t> readResults;

  char* GiveText(const std::optional<std::string>& text);

 private:
  ADDON_HOST_GENERAL m_general{};
  ADDON_HOST_ADDON m_addon{};
  ADDON_HOST_FILESYSTEM m_files{};
  ADDON_HOST_DIALOG_KEYBOARD m_keyboard{};
  ADDON_HOST_DIALOG_PROGRESS m_progress{};
  ADDON_HOST_DIALOG_SELECT m_select{};
  ADDON_HOST_GUI m_gui{};
  ADDON_HOST_CALLBACKS m_callbacks{};
  ADDON_CALLBACKS m_toAddon{};
  ADDON_HOST_INTERFACE m_interface{};
};

}  // namespace mivu::testing
