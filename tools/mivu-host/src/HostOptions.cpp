/*
 * Turns a job's command line into options, puts them into a Host and starts an add-on with it.
 * Parse only records what was asked for; Apply then loads files and registers installed add-ons.
 * StartAddon goes through load, version check and creation, and gives up with null at the first
 * stage that fails. Progress goes to one stream and problems to the other.
 */
#include "mivuhost/HostOptions.h"

#include <mivu/tools/ShownLocation.h>

#include <filesystem>
#include <ostream>

namespace mivu::host {

namespace {

bool ParseInstalled(const std::string& text, std::pair<std::string, InstalledAddon>& entry) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    return false;
  }
  std::string version = text.substr(equals + 1);
  bool enabled = true;
  // For "some.id=1.2,disabled" the version starts as "1.2,disabled"; the comma at index 3 splits
  // off the word, and resize leaves "1.2". Any other word behind the comma is refused.
  const size_t comma = version.find(',');
  if (comma != std::string::npos) {
    if (version.substr(comma + 1) != "disabled") {
      return false;
    }
    enabled = false;
    version.resize(comma);
  }
  entry = {text.substr(0, equals), {version, enabled}};
  return true;
}

}  // namespace

bool HostOptions::Parse(const std::vector<std::string>& words, HostOptions& options, std::string& error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--quiet") {
      options.showLog = false;
      continue;
    }
    if (word == "--verbose") {
      options.verbose = true;
      continue;
    }
    // A word with a single dash is positional too, as only "--" marks an option.
    if (word.rfind("--", 0) != 0) {
      options.positional.push_back(word);
      continue;
    }
    if (i + 1 >= words.size()) {
      error = "option " + word + " needs a value";
      return false;
    }
    // The next word is taken whatever it looks like: "--settings --quiet" names a settings file
    // "--quiet". Advancing i keeps it from being read again as an option.
    const std::string& value = words[++i];
    if (word == "--settings") {
      options.settingsFile = value;
    } else if (word == "--strings") {
      options.stringsFile = value;
    } else if (word == "--addon-dir") {
      options.config.addonPath = value;
    } else if (word == "--user-dir") {
      options.config.userPath = value;
    } else if (word == "--installed") {
      std::pair<std::string, InstalledAddon> entry;
      if (!ParseInstalled(value, entry)) {
        error = "--installed wants ID=VERSION[,disabled], not " + value;
        return false;
      }
      options.installed.push_back(entry);
    } else {
      error = "unknown option " + word;
      return false;
    }
  }
  return true;
}

// Stops at the first failure, with earlier steps already applied to the host.
bool HostOptions::Apply(Host& host, std::string& error) const {
  if (!settingsFile.empty() && !host.Settings().LoadFile(settingsFile, error)) {
    return false;
  }
  if (!stringsFile.empty() && !host.Strings().LoadFile(stringsFile, error)) {
    return false;
  }
  // Like the media center, the texts of the add-on's own folder by default.
  const std::string ownStrings = config.addonPath + "/" + kAddonStringsFile;
  // The folder's own texts are a fallback: with --strings they are not loaded at all, and a folder
  // without them is no error.
  if (stringsFile.empty() && std::filesystem::is_regular_file(ownStrings) &&
      !host.Strings().LoadFile(ownStrings, error)) {
    return false;
  }
  for (const auto& [id, addon] : installed) {
    host.Addons().Set(id, addon);
  }
  return true;
}

std::unique_ptr<LoadedAddon> StartAddon(const std::string& path, Host& host, std::ostream& out, std::ostream& err) {
  std::string error;
  std::unique_ptr<LoadedAddon> addon = LoadedAddon::Load(path, host, error);
  if (!addon) {
    err << "mivu-host: cannot load add-on: " << error << "\n";
    return nullptr;
  }
  out << "loaded " << tools::ShownPath(path) << "\n";
  // Every mismatch is reported before the decision, so one run shows them all. A failed check does
  // not end the start by itself; VersionsAccepted decides.
  for (const TypeCheck& check : addon->CheckVersions()) {
    if (!check.ok) {
      err << "mivu-host: type " << check.type << " version " << check.addonVersion << ": " << check.problem << "\n";
    }
  }
  if (!addon->VersionsAccepted()) {
    err << "mivu-host: the add-on's versions are refused\n";
    return nullptr;
  }
  out << "versions accepted\n";
  const ADDON_STATUS status = addon->Create();
  out << "add-on created: " << StatusName(status) << "\n";
  // Only plain success counts, so "restart needed" also ends the start. The status has been
  // printed by then, and returning null destroys the loaded add-on.
  if (status != ADDON_STATUS_SUCCESS) {
    err << "mivu-host: the add-on failed to start\n";
    return nullptr;
  }
  return addon;
}

const char* StatusName(ADDON_STATUS status) {
  switch (status) {
    case ADDON_STATUS_SUCCESS:
      return "success";
    case ADDON_STATUS_RESTART_NEEDED:
      return "restart needed";
    case ADDON_STATUS_UNHANDLED:
      return "unhandled";
    case ADDON_STATUS_FAILED:
      return "failed";
    case ADDON_STATUS_UNSUPPORTED:
      return "unsupported";
  }
  // Kept behind the switch instead of a default label, so compilers can warn about a missing
  // enumerator. An add-on can also return a number outside the enumeration, which ends here.
  return "unknown status";
}

}  // namespace mivu::host
