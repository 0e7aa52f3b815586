// What the platform shows a process of the extension: where its main bundle
// lies, its app-group container and where user defaults are kept. Every
// path here is a device path (absolute, as the process sees it); the files
// behind a device path lie under deviceRoot on this machine, so that a test
// can lay out "/private/var/containers/Bundle/..." in a temporary folder.
#ifndef MIVU_PLATFORM_PROCESS_ENVIRONMENT_H_
#define MIVU_PLATFORM_PROCESS_ENVIRONMENT_H_

#include <filesystem>
#include <optional>
#include <string>

namespace mivu::platform {

struct ProcessEnvironment {
  // Folder on this machine that stands for the device's "/".
  std::filesystem::path deviceRoot = "/";
  // Device path of the process's main bundle (for the extension, its .appex).
  std::string mainBundlePath;
  // Device path of the container of the app group the process is entitled
  // to; none when it has no app group.
  std::optional<std::string> appGroupContainer;
  // Device path of the folder of user-defaults files; none means the app
  // group container's "Library/Preferences", as the platform keeps suites.
  std::optional<std::string> preferencesFolder;
};

// The file on this machine behind a device path.
std::filesystem::path DiskPath(const ProcessEnvironment& environment, const std::string& devicePath);

// Device path of the folder the user-defaults files are read from: the
// given preferences folder, else the app group container's
// "Library/Preferences"; none when the process has neither.
std::optional<std::string> PreferencesFolder(const ProcessEnvironment& environment);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_PROCESS_ENVIRONMENT_H_
