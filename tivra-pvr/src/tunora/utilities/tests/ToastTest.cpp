/*
 * Posts notifications through Toast into an in-process test host and inspects what the host
 * recorded. Cases lists the nine Toast calls with the message and picture each should give, and
 * two tests run through that list, once with default settings and once with notifications off. The
 * remaining tests cover an unreadable setting, a setting changed between calls, an unknown id and
 * a composed text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tunora/utilities/Toast.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora::utilities {
namespace {

// The path set here is what makes the expected info picture "/addons/tivra-pvr/icon.png".
mivu::host::HostConfig AddonFolderConfig() {
  mivu::host::HostConfig config;
  config.addonPath = "/addons/tivra-pvr";
  return config;
}

// GoogleTest builds a new fixture for every test, so each one starts with an empty list of
// notifications and its own settings.
class ToastTest : public ::testing::Test {
 protected:
  ToastTest() : m_host(AddonFolderConfig()) {
    m_host.Host().Strings().Set(30711, "Logged in");
    m_host.Host().Strings().Set(30830, "Recording stopped early");
  }

  // Returns a copy, so a list fetched earlier does not grow with later posts; fetch again after
  // posting.
  std::vector<mivu::host::Notification> Posted() { return m_host.Host().Notifications().All(); }

  testing::InProcessHost m_host;
};

// One Toast call with its expected result; isReply marks the calls that must ignore the setting.
struct ToastCase {
  const char* label;
  std::function<void()> post;
  std::string message;
  std::string picture;
  bool isReply;
};

std::vector<ToastCase> Cases() {
  // The calls are stored as lambdas, so nothing is posted until a test invokes post.
  return {
      {"Info text", [] { Toast::Info("hello"); }, "hello", "/addons/tivra-pvr/icon.png", false},
      {"Warning text", [] { Toast::Warning("careful"); }, "careful", "DefaultIconWarning.png", false},
      {"Error text", [] { Toast::Error("broken"); }, "broken", "DefaultIconError.png", false},
      {"Info id", [] { Toast::Info(30711); }, "Logged in", "/addons/tivra-pvr/icon.png", false},
      {"Warning id", [] { Toast::Warning(30711); }, "Logged in", "DefaultIconWarning.png", false},
      {"Error id", [] { Toast::Error(30711); }, "Logged in", "DefaultIconError.png", false},
      {"Reply info", [] { Toast::Reply::Info(30711); }, "Logged in", "/addons/tivra-pvr/icon.png", true},
      {"Reply warning", [] { Toast::Reply::Warning(30711); }, "Logged in", "DefaultIconWarning.png", true},
      {"Reply error", [] { Toast::Reply::Error(30711); }, "Logged in", "DefaultIconError.png", true},
  };
}

TEST_F(ToastTest, PostsUnderTheAddonHeadingWithThePictureOfItsKind) {
  for (const auto& c : Cases()) {
    // The host collects the notifications of all cases, so each case is measured against the count
    // before it, and its own entry is the last one.
    const size_t before = Posted().size();
    c.post();
    const auto posted = Posted();
    // ASSERT rather than EXPECT, because back() below needs at least one entry.
    ASSERT_EQ(posted.size(), before + 1) << c.label;
    const auto& n = posted.back();
    EXPECT_EQ(n.kind, 3u) << c.label;
    EXPECT_EQ(n.heading, "Tivra PVR") << c.label;
    EXPECT_EQ(n.message, c.message) << c.label;
    EXPECT_EQ(n.pictureFile, c.picture) << c.label;
    EXPECT_EQ(n.displayTimeMs, 5000u) << c.label;
    EXPECT_FALSE(n.withSound) << c.label;
    EXPECT_EQ(n.messageTimeMs, 1000u) << c.label;
  }
}

TEST_F(ToastTest, SwitchedOffNotificationsLeaveOnlyReplies) {
  m_host.Host().Settings().Set("showNotifications", false);
  for (const auto& c : Cases()) {
    const size_t before = Posted().size();
    c.post();
    // With the setting off the count rises by one for the three Reply cases and stays the same for
    // the other six.
    EXPECT_EQ(Posted().size(), before + (c.isReply ? 1 : 0)) << c.label;
  }
}

TEST_F(ToastTest, AnUnreadableSettingShowsNotifications) {
  m_host.Host().Settings().MakeUnreadable("showNotifications");
  Toast::Error("shown");
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].message, "shown");
}

TEST_F(ToastTest, ASettingChangeTakesEffectWithTheNextNotification) {
  m_host.Host().Settings().Set("showNotifications", true);
  Toast::Info("one");
  m_host.Host().Settings().Set("showNotifications", false);
  Toast::Info("two");
  m_host.Host().Settings().Set("showNotifications", true);
  Toast::Info("three");
  // "two" was posted while the setting was off and is dropped for good, not held back: switching
  // on again brings only "three".
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].message, "one");
  EXPECT_EQ(posted[1].message, "three");
}

TEST_F(ToastTest, AnIdWithoutTextPostsAnEmptyMessage) {
  // This id has no text in the fixture. The notification must still appear, which the count of one
  // shows.
  Toast::Reply::Error(39999);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].message, "");
}

TEST_F(ToastTest, ComposedTextIsPostedExactly) {
  // value_or only turns the optional text into a string; the fixture has set id 30830, so the full
  // sentence is expected.
  Toast::Warning(m_host.Host().Strings().Find(30830).value_or("") + ": " + "News at Ten");
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].message, "Recording stopped early: News at Ten");
  EXPECT_EQ(Posted()[0].pictureFile, "DefaultIconWarning.png");
}

}  // namespace
}  // namespace tunora::utilities
