/*
 * Installs apps at different device paths and checks the sandbox answer together with the root
 * folder derived from it. The environments describe the extension's process, so the executable
 * being judged is the one inside the app's PlugIns folder.
 */
#include "DarwinEmbedUtils.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::topshelf {
namespace {

using testing::AppInfo;
using testing::FakeDevice;

TEST(DarwinEmbedUtilsTest, SandboxedOnlyInTheSystemsContainerFolder) {
  struct Case {
    const char* appPath;
    bool sandboxed;
    const char* rootFolder;
  };
  // The BundleX row shares its text with the container folder up to "Bundle" and differs at the
  // next character, so it fails if the prefix is compared without its closing slash.
  const Case cases[] = {
      {testing::kSandboxedAppPath, true, "Library/Caches"},
      {testing::kDevelopmentAppPath, false, "Library/Preferences"},
      {"/private/var/containers/BundleX/App.app", false, "Library/Preferences"},
  };
  for (const Case& c : cases) {
    FakeDevice device;
    platform::ProcessEnvironment environment = device.InstallApp(c.appPath, AppInfo("tv.mivu.app"));
    CDarwinEmbedUtils utils(environment);
    EXPECT_EQ(utils.IsIosSandboxed(), c.sandboxed) << c.appPath;
    EXPECT_EQ(utils.GetAppRootFolder(), c.rootFolder) << c.appPath;
  }
}

TEST(DarwinEmbedUtilsTest, AnExtensionWithoutExecutableIsNotSandboxed) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, AppInfo("tv.mivu.app"));
  // The executable file itself stays on disk; what goes is the Info.plist that names it, which
  // leaves the path unknown even though the bundle lies in the container folder.
  std::filesystem::remove(device.Disk(environment.mainBundlePath + "/Info.plist"));
  EXPECT_FALSE(CDarwinEmbedUtils(environment).IsIosSandboxed());
}

TEST(DarwinEmbedUtilsTest, AnswersAreKeptOnceWorkedOut) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, AppInfo("tv.mivu.app"));
  CDarwinEmbedUtils utils(environment);
  ASSERT_TRUE(utils.IsIosSandboxed());
  // With the bundle gone, a true answer can come only from the kept value. The new object in the
  // last line has nothing kept, looks at the disk and answers false.
  std::filesystem::remove_all(device.Disk(environment.mainBundlePath));
  EXPECT_TRUE(utils.IsIosSandboxed());
  EXPECT_EQ(utils.GetAppRootFolder(), "Library/Caches");
  EXPECT_FALSE(CDarwinEmbedUtils(environment).IsIosSandboxed());
}

}  // namespace
}  // namespace mivu::topshelf
