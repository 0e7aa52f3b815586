// mivu-host versions ADDON.so: the add-on's type versions beside the host's.

#include <iomanip>
#include <ostream>

#include "JobRunner.h"
#include "mivuhost/Host.h"
#include "mivuhost/Job.h"
#include "mivuhost/LoadedAddon.h"

namespace mivu::host {

// Returns 0 when no type is refused, and 1 when one is or the add-on does not load; a wrong word
// count ends in UsageError.
int RunVersionsJob(const JobArguments& arguments) {
  if (arguments.words.size() != 1) {
    return UsageError(arguments, WordCountError("versions", "one ADDON.so", arguments.words.size()));
  }
  // Declared before the add-on, so it is destroyed after it.
  Host host;
  std::string error;
  const std::unique_ptr<LoadedAddon> addon = LoadedAddon::Load(arguments.words[0], host, error);
  if (!addon) {
    arguments.err << "mivu-host: cannot load add-on: " << error << "\n";
    return 1;
  }
  std::ostream& out = arguments.out;
  // std::left stays set for the rows below, while setw counts for one item only and is repeated.
  out << std::left << std::setw(6) << "type" << std::setw(10) << "version" << std::setw(10) << "minimum"
      << std::setw(18) << "host accepts" << "verdict\n";
  bool accepted = true;
  for (const TypeCheck& check : addon->CheckVersions()) {
    accepted = accepted && check.ok;
    if (!check.used) {
      continue;
    }
    // Joined into one string so that setw pads the whole range: "5.15.0 - 5.15.1" takes 15 of the
    // 18 columns.
    const std::string range = std::string(HostMinVersion(check.type)) + " - " + HostVersion(check.type);
    out << std::setw(6) << check.type << std::setw(10) << check.addonVersion << std::setw(10)
        << check.addonMinVersion << std::setw(18) << range << (check.ok ? "ok" : check.problem) << "\n";
  }
  out << (accepted ? "versions accepted" : "versions refused") << "\n";
  return accepted ? 0 : 1;
}

}  // namespace mivu::host
