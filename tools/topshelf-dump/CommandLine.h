// The command line of topshelf-dump and the process environment it gives
// the provider.
#ifndef MIVU_TOOLS_TOPSHELF_DUMP_COMMAND_LINE_H_
#define MIVU_TOOLS_TOPSHELF_DUMP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "ProcessEnvironment.h"

namespace mivu::tools {

constexpr const char* kTopShelfDumpUsage =
    "usage: topshelf-dump --bundle PATH/App.app/PlugIns/TopShelf.appex [--prefs DIR] [--container DIR]\n"
    "                     [--root DIR]\n"
    "Prints the top shelf that the extension at PATH would show, as JSON.\n"
    "  --bundle DIR     the extension's bundle folder (its app is two folders up)\n"
    "  --prefs DIR      folder of user-defaults files (default: the container's Library/Preferences)\n"
    "  --container DIR  the app group's shared container\n"
    "  --root DIR       folder standing for the device's \"/\" (default /); the other folders must\n"
    "                   lie inside it, and an app under ROOT/private/var/containers/Bundle/ counts\n"
    "                   as installed by the system (sandboxed)\n";

struct CommandLineResult {
  // Set when the arguments are good.
  std::optional<platform::ProcessEnvironment> environment;
  bool helpAsked = false;
  // Why the arguments were refused, when they were.
  std::string error;
};

// arguments excludes the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace mivu::tools

#endif  // MIVU_TOOLS_TOPSHELF_DUMP_COMMAND_LINE_H_
