#pragma once

// mivu-host: a stand-in for the media center that loads add-on files and
// plays the host's part, for tests and for the command-line program.
//
// Host            the host's services and the C callback tables an add-on gets.
// LoadedAddon     one add-on file: load, version check, create, instances, settings, unload.
// AddonInstance   one instance the host created, with its kind record.
//
// Adding an instance kind (the host side of PVR, virtual file system, image
// decoder): write src/<Kind>Kind.cpp with a class derived from InstanceKind
// (InstanceKind.h) and a factory function `std::unique_ptr<InstanceKind>
// Make<Kind>Kind()` in namespace mivu::host, then add the one line
// `MIVU_HOST_KIND(Make<Kind>Kind)` to src/kinds.def.
//
// Adding a command-line job: write src/<Name>Job.cpp with a function
// `int Run<Name>Job(const JobArguments&)` (Job.h) in namespace mivu::host,
// then add the one line `MIVU_HOST_JOB(name, Run<Name>Job, "usage", "summary")`
// to src/jobs.def.
//
// The host never calls into an add-on from inside a call the add-on made to
// it (HostCallScope.h): work an add-on asks for is done, not delegated back.

#include <memory>
#include <string>

#include "mivu/c-api/addon_interface.h"
#include "mivuhost/DialogScript.h"
#include "mivuhost/HostRecords.h"
#include "mivuhost/LanguageStrings.h"
#include "mivuhost/LogCapture.h"
#include "mivuhost/SettingsStore.h"

namespace mivu::host {

struct HostConfig {
  // The add-on's installation and user-data folders as the host names them;
  // the add-on is given the user folder with a '/' at its end.
  std::string addonPath = ".";
  std::string userPath = ".";
  // Connect time-out of an HTTP request without a "connection-timeout" option.
  long connectTimeoutSeconds = 10;
  // An HTTP transfer slower than 1 byte/s for this long is ended as failed.
  long lowSpeedTimeSeconds = 20;
  // Extra certificate authorities (a PEM file) for HTTPS; empty: the system's.
  std::string caFile;
};

// The host's side of one loaded add-on: its services and callback tables.
// Every callback is thread-safe. Must outlive the add-on it serves.
class Host {
 public:
  explicit Host(HostConfig config = {});
  ~Host();

  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The root table handed to the add-on in its interface record.
  ADDON_HOST_CALLBACKS* Callbacks() { return &m_callbacks; }
  const HostConfig& Config() const { return m_config; }

  LogCapture& Log() { return m_log; }
  SettingsStore& Settings() { return m_settings; }
  LanguageStrings& Strings() { return m_strings; }
  NotificationLog& Notifications() { return m_notifications; }
  InstalledAddons& Addons() { return m_installedAddons; }
  DialogScript& Dialogs() { return m_dialogs; }

  // The Host behind a host handle passed to a callback.
  static Host& FromHandle(void* handle) { return *static_cast<Host*>(handle); }
  // A host text: a heap copy the add-on returns through free_string.
  static char* MakeHostText(const std::string& text);

 private:
  HostConfig m_config;
  LogCapture m_log;
  SettingsStore m_settings;
  LanguageStrings m_strings;
  NotificationLog m_notifications;
  InstalledAddons m_installedAddons;
  DialogScript m_dialogs;

  ADDON_HOST_GENERAL m_general{};
  ADDON_HOST_ADDON m_addon{};
  ADDON_HOST_FILESYSTEM m_filesystem{};
  ADDON_HOST_DIALOG_KEYBOARD m_keyboard{};
  ADDON_HOST_DIALOG_PROGRESS m_progress{};
  ADDON_HOST_DIALOG_SELECT m_select{};
  ADDON_HOST_GUI m_gui{};
  ADDON_HOST_CALLBACKS m_callbacks{};
};

// Fill one table of the host's callbacks (defined beside each service).
void FillGeneralTable(ADDON_HOST_GENERAL& table);
void FillAddonTable(ADDON_HOST_ADDON& table);
void FillFilesystemTable(ADDON_HOST_FILESYSTEM& table);
void FillDialogTables(ADDON_HOST_DIALOG_KEYBOARD& keyboard, ADDON_HOST_DIALOG_PROGRESS& progress,
                      ADDON_HOST_DIALOG_SELECT& select);

}  // namespace mivu::host
