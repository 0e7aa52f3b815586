// A device laid out in a temporary folder: installed apps with their Top
// Shelf extension, app-group containers and files at device paths. The
// folder is removed when the object goes.
#ifndef MIVU_DARWIN_TESTS_FAKE_DEVICE_H_
#define MIVU_DARWIN_TESTS_FAKE_DEVICE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "ProcessEnvironment.h"
#include "PropertyListWriter.h"

namespace mivu::testing {

// Where the system installs apps, and a development install elsewhere.
constexpr const char* kSandboxedAppPath = "/private/var/containers/Bundle/Application/7F3A/App.app";
constexpr const char* kDevelopmentAppPath = "/Developer/Applications/App.app";
constexpr const char* kAppGroupContainerPath = "/private/var/mobile/Containers/Shared/AppGroup/51C2";
constexpr const char* kExtensionFolder = "PlugIns/TopShelf.appex";

class FakeDevice {
 public:
  FakeDevice();
  ~FakeDevice();
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Disk(const std::string& devicePath) const;

  // Write files at device paths, making the folders above them.
  void WriteFile(const std::string& devicePath, std::string_view bytes) const;
  void WritePlist(const std::string& devicePath, const PlistNode& node, PlistFormat format) const;

  // Installs an app bundle at appPath with the given Info.plist, and inside
  // it the extension kExtensionFolder. Returns the environment of the
  // extension's process, with kAppGroupContainerPath as its container.
  platform::ProcessEnvironment InstallApp(const std::string& appPath, const PlistNode& appInfo) const;

 private:
  std::filesystem::path root_;
};

// An app Info.plist with the identifier and no URL types.
PlistNode AppInfo(const std::string& bundleIdentifier);

}  // namespace mivu::testing

#endif  // MIVU_DARWIN_TESTS_FAKE_DEVICE_H_
