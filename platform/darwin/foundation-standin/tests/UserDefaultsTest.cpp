/*
 * Checks where a suite's values are read from, using property lists written to a temporary device
 * and looked up through UserDefaults. A suite is a plist named after it, either under
 * Library/Preferences in the group container or directly in a separate preferences folder.
 * Unusable suites must answer nullptr for a key.
 */
#include "UserDefaults.h"

#include <gtest/gtest.h>

#include "FakeDevice.h"

namespace mivu::platform {
namespace {

using testing::Dict;
using testing::PlistFormat;
using testing::Str;

constexpr const char* kContainer = "/Shared/AppGroup/1";

TEST(UserDefaultsTest, ReadsTheSuiteFileInTheGroupContainer) {
  testing::FakeDevice device;
  device.WritePlist(std::string(kContainer) + "/Library/Preferences/group.tv.mivu.plist",
                    Dict({{"answer", Str("42")}}), PlistFormat::kBinary);
  UserDefaults defaults({device.root(), "", kContainer, std::nullopt}, "group.tv.mivu");
  ASSERT_NE(defaults.objectForKey("answer"), nullptr);
  EXPECT_EQ(*defaults.objectForKey("answer")->AsString(), "42");
  EXPECT_EQ(defaults.objectForKey("question"), nullptr);
}

TEST(UserDefaultsTest, APreferencesFolderOfItsOwnWins) {
  testing::FakeDevice device;
  device.WritePlist("/prefs/group.tv.mivu.plist", Dict({{"answer", Str("own")}}), PlistFormat::kXml);
  // Both a container and a preferences folder are given here, but the file exists only in the
  // latter, at its top level with no Library/Preferences below it.
  UserDefaults defaults({device.root(), "", kContainer, "/prefs"}, "group.tv.mivu");
  ASSERT_NE(defaults.objectForKey("answer"), nullptr);
  EXPECT_EQ(*defaults.objectForKey("answer")->AsString(), "own");
}

TEST(UserDefaultsTest, SuitesWithoutAFileOrAPlainNameHoldNothing) {
  testing::FakeDevice device;
  device.WritePlist("/prefs/x.plist", Dict({{"answer", Str("escaped")}}), PlistFormat::kXml);
  device.WritePlist("/prefs/list.plist", Str("not a dictionary"), PlistFormat::kXml);
  // With the folder set to /prefs/sub, joining "../x" unchecked would reach /prefs/x.plist and
  // return "escaped", so nullptr shows that the name was not followed out of the folder.
  ProcessEnvironment environment{device.root(), "", std::nullopt, "/prefs/sub"};
  for (const char* suite : {"", ".", "..", "../x", "absent", "../list"}) {
    EXPECT_EQ(UserDefaults(environment, suite).objectForKey("answer"), nullptr) << suite;
  }
  EXPECT_EQ(UserDefaults({device.root(), "", std::nullopt, std::nullopt}, "x").objectForKey("answer"), nullptr);
}

}  // namespace
}  // namespace mivu::platform
