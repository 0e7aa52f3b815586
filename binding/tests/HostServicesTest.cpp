#include <gtest/gtest.h>

#include "FakeHost.h"
#include "mivu/General.h"
#include "mivu/gui/Keyboard.h"
#include "mivu/gui/Progress.h"

namespace {

using mivu::testing::FakeHost;

TEST(Paths, AppendRules) {
  FakeHost host;
  const struct {
    const char* append;
    const char* result;
  } cases[] = {
      {"", "/u/data"}, {"a.json", "/u/data/a.json"}, {"/x", "/u/data/x"}, {"\\x", "/u/data\\x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mivu::addon::GetUserPath(c.append), c.result) << c.append;
  }
  EXPECT_EQ(mivu::addon::GetAddonPath("icon.png"), "/a/addon/icon.png");
  EXPECT_EQ(host.textsFreed, host.textsGiven);
}

TEST(Paths, NullFolderFromTheHostIsEmpty) {
  FakeHost host;
  host.userPath.reset();
  EXPECT_EQ(mivu::addon::GetUserPath(), "");
  EXPECT_EQ(mivu::addon::GetUserPath("a"), "/a");
}

TEST(LocalizedStrings, HostTextOrDefault) {
  FakeHost host;
  host.localized[30001] = "Connected";
  host.localized[30002] = "";
  host.localized[30003] = std::nullopt;
  EXPECT_EQ(mivu::addon::GetLocalizedString(30001, "fallback"), "Connected");
  EXPECT_EQ(mivu::addon::GetLocalizedString(30002, "fallback"), "fallback");
  EXPECT_EQ(mivu::addon::GetLocalizedString(30003, "fallback"), "fallback");
  EXPECT_EQ(mivu::addon::GetLocalizedString(39999), "");
  EXPECT_EQ(host.textsFreed, host.textsGiven);
}

TEST(Settings, ReadsFallBackWhenTheHostGivesNothing) {
  FakeHost host;
  host.intSettings["port"] = 8096;
  host.boolSettings["on"] = true;
  host.stringSettings["server"] = {true, std::string("http://srv")};
  host.stringSettings["refused"] = {false, std::string("stale")};
  host.stringSettings["nothing"] = {true, std::nullopt};

  EXPECT_EQ(mivu::addon::ReadSettingInt("port", 1), 8096);
  EXPECT_EQ(mivu::addon::ReadSettingInt("unknown", 17), 17);
  EXPECT_TRUE(mivu::addon::ReadSettingBool("on"));
  EXPECT_TRUE(mivu::addon::ReadSettingBool("unknown", true));
  EXPECT_EQ(mivu::addon::ReadSettingString("server", "x"), "http://srv");
  EXPECT_EQ(mivu::addon::ReadSettingString("refused", "x"), "x");
  EXPECT_EQ(mivu::addon::ReadSettingString("nothing", "x"), "x");
  EXPECT_EQ(mivu::addon::ReadSettingString("unknown", "x"), "x");
  EXPECT_EQ(host.textsFreed, host.textsGiven);
}

TEST(Settings, WritesReachTheHost) {
  FakeHost host;
  mivu::addon::WriteSettingBool("isLoggedIn", true);
  mivu::addon::WriteSettingInt("count", 3);
  mivu::addon::WriteSettingString("deviceId", "abc");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"isLoggedIn", "true"}, {"count", "3"}, {"deviceId", "abc"}};
  EXPECT_EQ(host.settingWrites, expected);
}

TEST(Log, FormatsAndPassesTheLevel) {
  FakeHost host;
  mivu::Log(ADDON_LOG_WARNING, "%s - %d", "Fn", 7);
  ASSERT_EQ(host.logs.size(), 1u);
  EXPECT_EQ(host.logs[0].first, ADDON_LOG_WARNING);
  EXPECT_EQ(host.logs[0].second, "Fn - 7");
}

TEST(QueryInstalledAddon, CopiesTheVersionAndEnabledFlag) {
  FakeHost host;
  std::string version = "unchanged";
  bool enabled = true;
  EXPECT_FALSE(mivu::QueryInstalledAddon("inputstream.other", version, enabled));
  EXPECT_EQ(version, "unchanged");
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(mivu::QueryInstalledAddon("inputstream.sorvane", version, enabled));
  EXPECT_EQ(version, "2.1.0");
  EXPECT_TRUE(enabled);
  EXPECT_EQ(host.textsFreed, host.textsGiven);
}

TEST(Keyboard, NullAnswerLeavesTheTextUnchanged) {
  FakeHost host;
  std::string text = "start";
  host.keyboardText.reset();
  EXPECT_TRUE(mivu::gui::dialogs::AskKeyboardInput(text, "User", false, false));
  EXPECT_EQ(text, "start");
  host.keyboardText = "typed";
  host.keyboardConfirms = false;
  EXPECT_FALSE(mivu::gui::dialogs::AskKeyboardInput(text, "User", false, false));
  EXPECT_EQ(text, "typed");
  EXPECT_EQ(host.textsFreed, host.textsGiven);
}

TEST(Progress, WithoutAHostDialogEverythingIsQuiet) {
  FakeHost host;
  host.progressAvailable = false;
  {
    mivu::gui::dialogs::CProgress progress;
    progress.SetHeading("Quick Connect");
    EXPECT_FALSE(progress.IsCanceled());
  }
  EXPECT_EQ(host.calls, std::vector<std::string>{"progress create"});
  ASSERT_EQ(host.logs.size(), 1u);
  EXPECT_EQ(host.logs[0].first, ADDON_LOG_CRITICAL);
  EXPECT_EQ(host.logs[0].second, "mivu::gui::dialogs::CProgress can't create window class from Mivu !!!");
}

TEST(Progress, ForwardsToTheHostDialogAndDestroysIt) {
  FakeHost host;
  {
    mivu::gui::dialogs::CProgress progress;
    progress.SetHeading("Quick Connect");
    EXPECT_TRUE(progress.IsCanceled());
  }
  const std::vector<std::string> expected = {"progress create", "progress set_heading", "progress is_canceled",
                                             "progress destroy"};
  EXPECT_EQ(host.calls, expected);
}

}  // namespace
