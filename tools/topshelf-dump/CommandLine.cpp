/*
 * Turns the arguments into a process environment or a text saying why they were refused. A first
 * pass collects option and folder pairs, then the root is resolved, and a second pass rewrites the
 * other folders as device paths below it. Resolving the root in between lets --root stand anywhere
 * on the command line. The first problem found ends the parse.
 */
#include "CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace mivu::tools {
namespace {

namespace fs = std::filesystem;

CommandLineResult Refuse(std::string error) {
  CommandLineResult result;
  result.error = std::move(error);
  return result;
}

// The device path of a folder on this machine, when it lies inside root.
std::optional<std::string> DevicePath(const fs::path& root, const std::string& folder) {
  std::error_code code;
  // weakly_canonical also accepts a folder that does not exist, resolving links in the part that
  // does. The root went through the same call, so the two can be compared name by name.
  fs::path absolute = fs::weakly_canonical(fs::absolute(folder, code), code);
  if (code) {
    return std::nullopt;
  }
  fs::path relative = absolute.lexically_relative(root);
  // With root /tmp/dev, /tmp/dev/group gives "group" and becomes "/group", /tmp/other gives
  // "../other" and is refused, and the root itself gives "." and becomes "/".
  if (relative.empty() || *relative.begin() == "..") {
    return std::nullopt;
  }
  return relative == "." ? "/" : "/" + relative.generic_string();
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
  static const char* const kOptions[] = {"--bundle", "--prefs", "--container", "--root"};
  std::map<std::string, std::string> values;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      CommandLineResult result;
      result.helpAsked = true;
      return result;
    }
    if (std::find(std::begin(kOptions), std::end(kOptions), argument) == std::end(kOptions)) {
      return Refuse("unknown argument '" + argument + "'");
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      return Refuse(argument + " needs a folder");
    }
    // The increment consumes the folder, so the loop goes on at the next option. emplace does not
    // replace an existing entry, which is how a repeat shows.
    if (!values.emplace(argument, arguments[++i]).second) {
      return Refuse(argument + " is given twice");
    }
  }
  if (!values.contains("--bundle")) {
    return Refuse("--bundle is missing");
  }

  std::error_code code;
  fs::path root = fs::weakly_canonical(fs::absolute(values.contains("--root") ? values["--root"] : "/", code), code);
  if (code || !fs::is_directory(root, code)) {
    return Refuse("--root is not a folder");
  }
  platform::ProcessEnvironment environment;
  environment.deviceRoot = root;
  for (const auto& [option, folder] : values) {
    if (option == "--root") {
      continue;
    }
    // Only the bundle must exist on disk; the preferences and container folders may be absent.
    if (option == "--bundle" && !fs::is_directory(folder, code)) {
      return Refuse("--bundle " + folder + " is not a folder");
    }
    std::optional<std::string> devicePath = DevicePath(root, folder);
    if (!devicePath) {
      return Refuse(option + " " + folder + " does not lie inside the root " + root.string());
    }
    if (option == "--bundle") {
      environment.mainBundlePath = *devicePath;
    } else if (option == "--prefs") {
      environment.preferencesFolder = *devicePath;
    } else {
      environment.appGroupContainer = *devicePath;
    }
  }
  CommandLineResult result;
  result.environment = std::move(environment);
  return result;
}

}  // namespace mivu::tools
