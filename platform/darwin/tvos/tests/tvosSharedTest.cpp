/*
 * Checks the group identifier, the shared folder and the app bundle that tvosShared derives from a
 * FakeDevice's process environment. Each test installs an app, builds CDarwinEmbedUtils and
 * tvosShared on the returned environment and compares paths. Both keep working on the test's own
 * environment, so later changes to it count.
 */
#include "tvosShared.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::topshelf {
namespace {

using testing::AppInfo;
using testing::FakeDevice;

TEST(tvosSharedTest, GroupAndSharedFolderOfASandboxedApp) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, AppInfo("tv.mivu.app"));
  CDarwinEmbedUtils utils(environment);
  tvosShared shared(environment, utils);
  EXPECT_EQ(shared.getSharedID(), "group.tv.mivu.app");
  ASSERT_TRUE(shared.getSharedURL());
  EXPECT_EQ(shared.getSharedURL()->absoluteString(),
            "file://" + std::string(testing::kAppGroupContainerPath) + "/Library/Caches/");
}

TEST(tvosSharedTest, SharedFolderOfADevelopmentInstall) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kDevelopmentAppPath, AppInfo("tv.mivu.app"));
  CDarwinEmbedUtils utils(environment);
  ASSERT_TRUE(tvosShared(environment, utils).getSharedURL());
  EXPECT_EQ(tvosShared(environment, utils).getSharedURL()->absoluteString(),
            "file:///var/mobile/Library/Caches/group.tv.mivu.app/");
}

// Covers both ways to end without a folder: a sandboxed app whose group has no container, and an
// app without an identifier.
TEST(tvosSharedTest, NoContainerOrIdentifierGivesNoSharedFolder) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kSandboxedAppPath, AppInfo("tv.mivu.app"));
  // The app still counts as sandboxed, so it must get no folder rather than the development one.
  environment.appGroupContainer.reset();
  CDarwinEmbedUtils utils(environment);
  EXPECT_FALSE(tvosShared(environment, utils).getSharedURL());

  platform::ProcessEnvironment anonymous =
      device.InstallApp(testing::kDevelopmentAppPath, testing::Dict({{"CFBundleExecutable", testing::Str("App")}}));
  CDarwinEmbedUtils anonymousUtils(anonymous);
  EXPECT_EQ(tvosShared(anonymous, anonymousUtils).getSharedID(), "");
  EXPECT_FALSE(tvosShared(anonymous, anonymousUtils).getSharedURL());
}

TEST(tvosSharedTest, MainAppBundleIsTheAppAroundTheExtension) {
  FakeDevice device;
  platform::ProcessEnvironment environment = device.InstallApp(testing::kDevelopmentAppPath, AppInfo("tv.mivu.app"));
  CDarwinEmbedUtils utils(environment);
  tvosShared shared(environment, utils);
  ASSERT_TRUE(shared.mainAppBundle());
  EXPECT_EQ(shared.mainAppBundle()->bundleURL().path(), testing::kDevelopmentAppPath);
  EXPECT_EQ(shared.mainAppBundle()->bundleIdentifier(), "tv.mivu.app");

  // Now the process is the app itself, not its extension, so the path must be returned without
  // going up two folders.
  environment.mainBundlePath = testing::kDevelopmentAppPath;
  EXPECT_EQ(tvosShared(environment, utils).mainAppBundle()->bundleURL().path(), testing::kDevelopmentAppPath);
}

}  // namespace
}  // namespace mivu::topshelf
