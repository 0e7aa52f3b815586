// mivu-host instance ADDON.so TYPE [ID]: start the add-on, create one
// instance, destroy it and unload, printing what the host saw on the way.

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ShownLocation.h>

#include <ostream>

#include "JobRunner.h"
#include "WholeNumber.h"
#include "mivuhost/HostOptions.h"
#include "mivuhost/InstanceKind.h"
#include "mivuhost/Job.h"

namespace mivu::host {

namespace {

// A number, or the name of a kind the host serves.
bool ParseType(const std::string& text, uint32_t& type) {
  // Names are tried first; a number is then taken as it is, even when no kind of the host has it.
  if (const InstanceKind* kind = FindInstanceKindByName(text)) {
    type = kind->Type();
    return true;
  }
  return ParseWholeNumber(text, type);
}

void PrintRecords(Host& host, std::ostream& out) {
  for (const SettingWrite& write : host.Settings().Writes()) {
    // A value may be a location, such as a playlist's URL.
    out << "setting written: " << mivu::tools::EscapeControlCharacters(write.name) << " = "
        << mivu::tools::ShownLocation(write.value) << "\n";
  }
  for (const Notification& notification : host.Notifications().All()) {
    out << "notification: " << mivu::tools::EscapeControlCharacters(notification.heading) << ": "
        << mivu::tools::EscapeControlCharacters(notification.message) << "\n";
  }
}

}  // namespace

// The word check runs before the body and stores the parsed type in `type`, which the body
// captures by reference. The exit code stays 1 unless the instance was created.
int RunInstanceJob(const JobArguments& arguments) {
  uint32_t type = 0;
  const auto fit = [&type](const std::vector<std::string>& words) -> std::string {
    if (words.size() < 2 || words.size() > 3) {
      return WordCountError("instance", "ADDON.so TYPE [ID]", words.size());
    }
    if (!ParseType(words[1], type)) {
      return "TYPE is a number or one of " + InstanceKindList() + ", not '" + words[1] + "'";
    }
    return "";
  };
  // The log is echoed to the same stream as the job's own lines, so the output shows what happened
  // in which order.
  return RunWithHost(arguments.words, fit, arguments.out, arguments, [&](Host& host, const HostOptions& options) {
    const auto& words = options.positional;
    int result = 1;
    bool started = false;
    {
      // The add-on is released at the end of this block, before the lines below, so records made
      // while it is being destroyed are still printed.
      std::unique_ptr<LoadedAddon> addon = StartAddon(words[0], host, arguments.out, arguments.err);
      started = addon != nullptr;
      if (addon) {
        const std::string id = words.size() == 3 ? words[2] : "instance-1";
        ADDON_STATUS status = ADDON_STATUS_FAILED;
        std::unique_ptr<AddonInstance> instance = addon->CreateInstance(type, id, status);
        arguments.out << "instance " << id << " of type " << type << ": " << StatusName(status) << "\n";
        if (instance) {
          // Destroyed explicitly so that the next line is true when printed, and before the add-on
          // the instance came from.
          instance.reset();
          arguments.out << "instance " << id << " destroyed\n";
          result = 0;
        }
      }
    }
    // An add-on that did not start has nothing to unload, so the line is left out.
    if (started) {
      arguments.out << "add-on unloaded\n";
    }
    PrintRecords(host, arguments.out);
    return result;
  });
}

}  // namespace mivu::host
