/*
 * Checks ParseCommandLine against real folders made by FakeDevice, since the parser looks at the
 * disk: refusals, the rewriting to device paths, the default root and help. Expected roots and
 * bundle paths that depend on the disk go through canonical, because the parser resolves links and
 * the temporary folder may be reached through one.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::tools {
namespace {

TEST(TopShelfDumpCommandLineTest, RefusesBadArguments) {
  testing::FakeDevice device;
  // The bundle folder has to exist, or the cases that pass it would be refused for its absence and
  // not for the mistake they are meant to show.
  device.WriteFile("/App.app/PlugIns/TopShelf.appex/Info.plist", "");
  std::string root = device.root().string();
  std::string bundle = device.Disk("/App.app/PlugIns/TopShelf.appex").string();
  // The first seven cases fail while the arguments are collected or at the missing --bundle test.
  // The last four need the disk: an absent bundle, an absent root, and a bundle and a container
  // outside the root. "/" is a real folder, so it passes the existence test and is refused only
  // for its place.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--bundle"},
      {"--bundle", ""},
      {"--bundle", bundle, "--frobnicate"},
      {"bundle", bundle},
      {"--bundle", bundle, "--bundle", bundle},
      {"--prefs", root},
      {"--bundle", root + "/absent"},
      {"--bundle", bundle, "--root", root + "/absent"},
      {"--bundle", "/", "--root", root},
      {"--bundle", bundle, "--root", root, "--container", "/tmp"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    CommandLineResult result = ParseCommandLine(arguments);
    EXPECT_FALSE(result.environment) << ::testing::PrintToString(arguments);
    EXPECT_FALSE(result.helpAsked);
    EXPECT_FALSE(result.error.empty()) << ::testing::PrintToString(arguments);
  }
}

TEST(TopShelfDumpCommandLineTest, FoldersBecomeDevicePathsBelowTheRoot) {
  testing::FakeDevice device;
  device.WriteFile("/App.app/PlugIns/TopShelf.appex/Info.plist", "");
  std::string root = device.root().string();
  // The trailing slash and "prefs/../prefs" must vanish in the result. Neither group nor prefs is
  // created, which shows that these two folders need not exist.
  CommandLineResult result = ParseCommandLine({"--root", root + "/", "--bundle",
                                               root + "/App.app/PlugIns/TopShelf.appex", "--container",
                                               root + "/group", "--prefs", root + "/prefs/../prefs"});
  ASSERT_TRUE(result.environment) << result.error;
  EXPECT_EQ(result.environment->deviceRoot, std::filesystem::canonical(device.root()));
  EXPECT_EQ(result.environment->mainBundlePath, "/App.app/PlugIns/TopShelf.appex");
  EXPECT_EQ(result.environment->appGroupContainer, "/group");
  EXPECT_EQ(result.environment->preferencesFolder, "/prefs");
}

// With "/" as the root, the device path equals the canonical disk path, and options not given
// leave their fields unset.
TEST(TopShelfDumpCommandLineTest, WithoutARootPathsAreTheirOwn) {
  testing::FakeDevice device;
  device.WriteFile("/X.appex/Info.plist", "");
  CommandLineResult result = ParseCommandLine({"--bundle", device.Disk("/X.appex").string()});
  ASSERT_TRUE(result.environment) << result.error;
  EXPECT_EQ(result.environment->deviceRoot, "/");
  EXPECT_EQ(result.environment->mainBundlePath, std::filesystem::canonical(device.Disk("/X.appex")).string());
  EXPECT_FALSE(result.environment->appGroupContainer);
  EXPECT_FALSE(result.environment->preferencesFolder);
}

TEST(TopShelfDumpCommandLineTest, HelpIsNotAnError) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).helpAsked);
  // "x" need not exist, because help is answered during collection, before folders are checked.
  EXPECT_TRUE(ParseCommandLine({"--bundle", "x", "-h"}).helpAsked);
}

}  // namespace
}  // namespace mivu::tools
