#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"

namespace mivu::host {

// The options every job that runs an add-on accepts, before or among its
// other words.
struct HostOptions {
  static constexpr const char* kUsage =
      "HOST OPTIONS: --settings FILE (lines 'bool|int|string NAME VALUE'), --strings FILE (language\n"
      "  catalogue; default: the add-on folder's resources/language/en_gb/strings.po), --addon-dir DIR,\n"
      "  --user-dir DIR, --installed ID=VERSION[,disabled], --quiet (no log),\n"
      "  --verbose (the log's debug lines too)";
  // The language catalogue of an add-on folder, loaded when --strings is not given.
  static constexpr const char* kAddonStringsFile = "resources/language/en_gb/strings.po";

  HostConfig config;
  std::string settingsFile;
  std::string stringsFile;
  std::vector<std::pair<std::string, InstalledAddon>> installed;
  bool showLog = true;
  // Whether the echoed log includes its debug lines.
  bool verbose = false;
  // The words that are not options, in order.
  std::vector<std::string> positional;

  // False with the reason in `error` on an unknown option or a missing value.
  static bool Parse(const std::vector<std::string>& words, HostOptions& options, std::string& error);
  // Seeds the host's settings, texts (--strings, else the add-on folder's
  // catalogue when there is one) and installed add-ons; false with the
  // reason in `error` when a file cannot be read.
  bool Apply(Host& host, std::string& error) const;
};

// Loads an add-on file, checks its versions and creates it, writing what
// happens to `out` and problems to `err`. Null when any step fails.
std::unique_ptr<LoadedAddon> StartAddon(const std::string& path, Host& host, std::ostream& out, std::ostream& err);

// "success", "restart needed", ... for an add-on status.
const char* StatusName(ADDON_STATUS status);

}  // namespace mivu::host
