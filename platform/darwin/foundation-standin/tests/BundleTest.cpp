/*
 * Tests how a Bundle is found on a fake device and what it takes from the folder's Info.plist. The
 * files are written below device.root(), and that root reaches Bundle through a
 * ProcessEnvironment, while the paths asked for and given back leave the root out. The folder
 * alone decides whether there is a bundle; its Info.plist only decides which values the bundle
 * has.
 */
#include "Bundle.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::platform {
namespace {

using testing::Dict;
using testing::Int;
using testing::PlistFormat;
using testing::Str;

TEST(BundleTest, ReadsInfoPlistOfTheFolder) {
  testing::FakeDevice device;
  ProcessEnvironment environment{device.root(), "/Apps/App.app", std::nullopt, std::nullopt};
  device.WritePlist("/Apps/App.app/Info.plist",
                    Dict({{"CFBundleIdentifier", Str("tv.mivu.app")}, {"CFBundleExecutable", Str("Mivu")}}),
                    PlistFormat::kBinary);
  std::optional<Bundle> bundle = Bundle::mainBundle(environment);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->bundleIdentifier(), "tv.mivu.app");
  EXPECT_EQ(bundle->executablePath(), "/Apps/App.app/Mivu");
  EXPECT_EQ(bundle->bundleURL().absoluteString(), "file:///Apps/App.app/");
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleURLTypes"), nullptr);
}

TEST(BundleTest, MissingFolderIsNoBundle) {
  testing::FakeDevice device;
  EXPECT_FALSE(Bundle::bundleWithPath({device.root(), "", std::nullopt, std::nullopt}, "/Apps/None.app"));
}

TEST(BundleTest, MissingBrokenOrWrongTypedInfoGivesNoValues) {
  testing::FakeDevice device;
  ProcessEnvironment environment{device.root(), "", std::nullopt, std::nullopt};
  // Puts a file in the folder so that it exists, but without an Info.plist.
  device.WriteFile("/Bare.app/Executable", "");
  device.WriteFile("/Broken.app/Info.plist", "<plist><dict>");
  // Both values are integers, so neither may come back as text.
  device.WritePlist("/Typed.app/Info.plist", Dict({{"CFBundleIdentifier", Int(3)}, {"CFBundleExecutable", Int(4)}}),
                    PlistFormat::kXml);
  ::testing::internal::CaptureStderr();
  for (const char* path : {"/Bare.app", "/Broken.app", "/Typed.app"}) {
    std::optional<Bundle> bundle = Bundle::bundleWithPath(environment, path);
    ASSERT_TRUE(bundle) << path;
    EXPECT_FALSE(bundle->bundleIdentifier()) << path;
    EXPECT_FALSE(bundle->executablePath()) << path;
  }
  // Searched for after the loop, since the three bundles share one capture; the broken list must
  // be named in the log.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Broken.app"), std::string::npos);
}

}  // namespace
}  // namespace mivu::platform
