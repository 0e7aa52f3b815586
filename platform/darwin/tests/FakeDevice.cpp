/*
 * Maps device paths into a fresh temporary folder and fills it with files, property lists and
 * whole app installs. Writing goes through Disk, so absolute device paths land below the root, and
 * InstallApp builds on the same writers before it returns an environment that matches what it laid
 * out. The folder lives exactly as long as the object, so an environment must not be used after
 * its device is gone.
 */
#include "FakeDevice.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace mivu::testing {

FakeDevice::FakeDevice() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mivu-device-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
  // this call succeeds.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  root_ = pattern;
}

FakeDevice::~FakeDevice() {
  // Passing an error code keeps remove_all from throwing on a file system error, which in a
  // destructor would end the test process.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path FakeDevice::Disk(const std::string& devicePath) const {
  // Joining an absolute path with / would drop root_ altogether. Without its leading slash,
  // "/prefs/x.plist" becomes <root>/prefs/x.plist.
  return root_ / std::filesystem::path(devicePath).relative_path();
}

void FakeDevice::WriteFile(const std::string& devicePath, std::string_view bytes) const {
  std::filesystem::path file = Disk(devicePath);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FakeDevice::WritePlist(const std::string& devicePath, const PlistNode& node, PlistFormat format) const {
  WriteFile(devicePath, Serialize(node, format));
}

platform::ProcessEnvironment FakeDevice::InstallApp(const std::string& appPath, const PlistNode& appInfo) const {
  std::string extensionPath = appPath + "/" + kExtensionFolder;
  WritePlist(appPath + "/Info.plist", appInfo, PlistFormat::kXml);
  WritePlist(extensionPath + "/Info.plist",
             Dict({{"CFBundleIdentifier", Str("tv.mivu.app.TopShelf")}, {"CFBundleExecutable", Str("TopShelf")}}),
             PlistFormat::kBinary);
  WriteFile(extensionPath + "/TopShelf", "");
  std::filesystem::create_directories(Disk(kAppGroupContainerPath));

  platform::ProcessEnvironment environment;
  environment.deviceRoot = root_;
  // The process described is the extension's, so its main bundle is the .appex folder and not the
  // app at appPath.
  environment.mainBundlePath = extensionPath;
  environment.appGroupContainer = kAppGroupContainerPath;
  return environment;
}

PlistNode AppInfo(const std::string& bundleIdentifier) {
  return Dict({{"CFBundleIdentifier", Str(bundleIdentifier)}, {"CFBundleExecutable", Str("App")}});
}

}  // namespace mivu::testing
