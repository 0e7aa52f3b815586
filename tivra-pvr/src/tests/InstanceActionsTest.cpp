// The add-on's action buttons as the instance receives them: each press
// resets its button and runs its action; other values do nothing, and none
// makes the update thread reload channels.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/InstanceTestBed.h"

namespace tunora::testing {
namespace {

using namespace std::chrono_literals;
using jellyfin::testing::kUserName;

class InstanceActionsTest : public InstanceTestBed {
 protected:
  InstanceActionsTest() {
    StoreLogin(kUserName);
    CreateInstance();
    AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
    AwaitSleepers(2);
  }

  void Press(const std::string& key, const std::string& value) {
    Instance().OnSettingChanged(key, mivu::addon::CSettingValue(value));
  }

  bool Reset(const std::string& key) {
    for (const auto& write : Host().Settings().Writes())
      if (write.name == key && write.value.empty()) return true;
    return false;
  }
};

TEST_F(InstanceActionsTest, OnlyTriggerPressesAButton) {
  for (const char* key : {"loginButton", "logoutButton", "testConnection", "restartAddon"}) {
    for (const char* value : {"", "true", "Trigger"}) Press(key, value);
    EXPECT_FALSE(Reset(key)) << key;
  }
  EXPECT_TRUE(NotificationMessages().empty());
  EXPECT_TRUE(Host().Dialogs().SelectionRequests().empty());
  EXPECT_FALSE(Instance().RestartRequested());
}

TEST_F(InstanceActionsTest, EachButtonIsResetAndRunsItsAction) {
  Press("testConnection", "trigger");
  EXPECT_TRUE(Reset("testConnection"));
  EXPECT_EQ(NotificationMessages().back(), "Connection test succeeded");

  // The login asks how to log in; the scripted user cancels.
  Press("loginButton", "trigger");
  EXPECT_TRUE(Reset("loginButton"));
  EXPECT_EQ(Host().Dialogs().SelectionRequests().size(), 1u);

  Press("logoutButton", "trigger");
  EXPECT_TRUE(Reset("logoutButton"));
  EXPECT_EQ(NotificationMessages().back(), "Logged out");
  EXPECT_EQ(Host().Settings().ReadBool("isLoggedIn"), false);

  Press("restartAddon", "trigger");
  EXPECT_TRUE(Reset("restartAddon"));
  EXPECT_TRUE(Instance().RestartRequested());

  // No action asks the update thread for a channel reload.
  Advance(2s, 2);
  Advance(1s, 2);
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Channels"), 1u);
}

}  // namespace
}  // namespace tunora::testing
