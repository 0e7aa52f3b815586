#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tunora/jellyfin/JellyfinAuth.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using mivu::host::KeyboardAnswer;
using namespace std::chrono_literals;

class JellyfinAuthTest : public JellyfinTestBed {
 protected:
  using JellyfinTestBed::JellyfinTestBed;

  JellyfinAuth MakeAuth() { return JellyfinAuth(MakeSettings(), m_clock); }

  std::string StoredText(const std::string& name) {
    const auto value = Host().Settings().Get(name);
    return value ? mivu::host::SettingsStore::ToText(*value) : std::string();
  }

  void TypePassword(const std::string& userName, const std::string& password) {
    Host().Dialogs().QueueKeyboard(KeyboardAnswer{true, userName});
    Host().Dialogs().QueueKeyboard(KeyboardAnswer{true, password});
  }
};

TEST_F(JellyfinAuthTest, ConnectionTestAnswers) {
  const struct {
    const char* label;
    std::function<void(JellyfinAuthTest&)> arrange;
    std::string message;
  } cases[] = {
      {"reachable with a valid login", [](JellyfinAuthTest& t) { t.StoreLogin(kUserName); },
       "Connection test succeeded"},
      {"unreachable",
       [](JellyfinAuthTest& t) {
         t.StoreLogin(kUserName);
         t.Server().SetDown(true);
       },
       "Connection test failed"},
      {"unauthorised",
       [](JellyfinAuthTest& t) { t.Server().State().RevokeToken(t.StoreLogin(kUserName)); },
       "Connection test failed"},
      {"no stored login", [](JellyfinAuthTest&) {}, "Connection test failed"},
      {"no server address", [](JellyfinAuthTest& t) { t.Host().Settings().Set("jellyfinServerAddress", std::string()); },
       "Set the Jellyfin server address first"},
  };
  for (const auto& c : cases) {
    c.arrange(*this);
    MakeAuth().TestConnection();
    EXPECT_EQ(NotificationMessages().back(), c.message) << c.label;
    Server().SetDown(false);
    Host().Settings().Set("jellyfinServerAddress", Server().BaseUrl());
    Host().Settings().Set("jellyfinAccessToken", std::string());
  }
}

TEST_F(JellyfinAuthTest, ConnectionTestWithoutLoginAsksNothing) {
  MakeAuth().TestConnection();
  EXPECT_TRUE(Server().Requests().All().empty());
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - TestConnectionInternal - Test connection failed"));
}

TEST_F(JellyfinAuthTest, PasswordLoginChosenFromTheOffer) {
  Host().Dialogs().QueueSelection(1);
  TypePassword(kAdminName, kAdminPassword);
  MakeAuth().RunLogin();

  const auto selections = Host().Dialogs().SelectionRequests();
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].heading, "How do you want to log in?");
  EXPECT_EQ(selections[0].entries, (std::vector<std::string>{"Quick Connect", "User name and password"}));
  const auto keyboards = Host().Dialogs().KeyboardRequests();
  ASSERT_EQ(keyboards.size(), 2u);
  EXPECT_EQ(keyboards[0].heading, "User name");
  EXPECT_FALSE(keyboards[0].hiddenInput);
  EXPECT_EQ(keyboards[1].heading, "Password");
  EXPECT_TRUE(keyboards[1].hiddenInput);

  EXPECT_TRUE(Server().State().FindSession(StoredText("jellyfinAccessToken")));
  EXPECT_EQ(StoredText("jellyfinServerName"), "Living Room Jellyfin");
  EXPECT_EQ(StoredText("jellyfinDisplayUsername"), kAdminName);
  EXPECT_EQ(StoredText("isLoggedIn"), "true");
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Logged in to the Jellyfin server"});
}

TEST_F(JellyfinAuthTest, RefusedPasswordLoginSaysSo) {
  Server().State().SetQuickConnectEnabled(false);
  TypePassword(kAdminName, "not-the-password");
  MakeAuth().RunLogin();
  EXPECT_TRUE(Host().Dialogs().SelectionRequests().empty()) << "Quick Connect is off: straight to the user name";
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Login failed"});
  EXPECT_FALSE(Host().Settings().Get("isLoggedIn"));
}

TEST_F(JellyfinAuthTest, LoginEndsSilentlyWhenTheUserBacksOut) {
  const std::vector<std::function<void(JellyfinAuthTest&)>> backOuts = {
      [](JellyfinAuthTest&) {},  // selection dismissed
      [](JellyfinAuthTest& t) {
        t.Host().Dialogs().QueueSelection(1);
        t.Host().Dialogs().QueueKeyboard(KeyboardAnswer{true, std::string()});
      },
      [](JellyfinAuthTest& t) {
        t.Host().Dialogs().QueueSelection(1);
        t.Host().Dialogs().QueueKeyboard(KeyboardAnswer{true, std::string(kAdminName)});
        t.Host().Dialogs().QueueKeyboard(KeyboardAnswer{false, std::nullopt});
      },
  };
  for (const auto& backOut : backOuts) {
    backOut(*this);
    MakeAuth().RunLogin();
  }
  EXPECT_TRUE(NotificationMessages().empty());
  EXPECT_EQ(CountRequests("POST", "/Users/AuthenticateByName"), 0u);
}

TEST_F(JellyfinAuthTest, LoginAnswerOfWrongTypesIsCaught) {
  Host().Dialogs().QueueSelection(1);
  TypePassword(kAdminName, kAdminPassword);
  Server().SetFault("/Users/AuthenticateByName", Fault::WrongTypes());
  MakeAuth().RunLogin();
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - SetAuthFromResponse - Login answer without an access token or user id"));
  EXPECT_EQ(NotificationMessages().back(), "Login failed");
  EXPECT_EQ(StoredText("isLoggedIn"), "");
}

TEST_F(JellyfinAuthTest, QuickConnectApprovedOnTheThirtySeventhPoll) {
  Server().State().SetQuickConnectAutoApproval(37, UserId(kUserName));
  Host().Dialogs().QueueSelection(0);
  MakeAuth().RunLogin();

  const auto dialogs = Host().Dialogs().ProgressDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  const auto& dialog = dialogs[0];
  EXPECT_TRUE(dialog.opened);
  EXPECT_TRUE(dialog.destroyed);
  EXPECT_EQ(dialog.heading, "Tivra PVR - Quick Connect");
  EXPECT_EQ(dialog.lines.at(1), "Open Quick Connect on a device that is logged in");
  EXPECT_TRUE(dialog.lines.at(2).starts_with("and enter the code "));
  EXPECT_EQ(dialog.lines.at(2).size(), std::string("and enter the code ").size() + 6);
  EXPECT_EQ(dialog.lines.at(3), "Waiting for approval...");
  EXPECT_TRUE(dialog.canCancel);
  EXPECT_TRUE(dialog.progressBar);
  EXPECT_EQ(dialog.percentages.back(), 36);
  EXPECT_EQ(CountRequests("GET", "/QuickConnect/Connect"), 37u);
  EXPECT_EQ(m_clock->TotalWaited(), 36 * 3s);

  EXPECT_EQ(Server().State().FindSession(StoredText("jellyfinAccessToken"))->userId, UserId(kUserName));
  EXPECT_EQ(StoredText("isLoggedIn"), "true");
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Logged in to the Jellyfin server"});
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - LoginWithQuickConnect - Quick Connect authenticated"));
}

TEST_F(JellyfinAuthTest, QuickConnectCancelledStopsPolling) {
  Host().Dialogs().SetProgressCancelAfterPolls(40);
  Host().Dialogs().QueueSelection(0);
  MakeAuth().RunLogin();
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - LoginWithQuickConnect - Quick Connect cancelled by user"));
  EXPECT_LE(CountRequests("GET", "/QuickConnect/Connect"), 3u);
  EXPECT_TRUE(Host().Dialogs().ProgressDialogs().at(0).destroyed);
  EXPECT_TRUE(NotificationMessages().empty());
  EXPECT_FALSE(Host().Settings().Get("isLoggedIn"));
}

TEST_F(JellyfinAuthTest, QuickConnectNeverApprovedTimesOut) {
  Host().Dialogs().QueueSelection(0);
  MakeAuth().RunLogin();
  EXPECT_EQ(CountRequests("GET", "/QuickConnect/Connect"), 100u);
  EXPECT_EQ(Host().Dialogs().ProgressDialogs().at(0).percentages.back(), 99);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - LoginWithQuickConnect - Quick Connect timed out"));
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Quick Connect timed out"});
}

TEST_F(JellyfinAuthTest, QuickConnectThatCannotStart) {
  Server().SetFault("/QuickConnect/Enabled", Fault::NotJson());
  Server().State().SetQuickConnectEnabled(false);
  Host().Dialogs().QueueSelection(0);
  MakeAuth().RunLogin();
  EXPECT_EQ(Host().Dialogs().SelectionRequests().size(), 1u) << "an unreadable answer still offers Quick Connect";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - LoginWithQuickConnect - Failed to initiate Quick Connect"));
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Quick Connect could not be started"});
  EXPECT_TRUE(Host().Dialogs().ProgressDialogs().empty());
}

TEST_F(JellyfinAuthTest, LogoutRevokesTheStoredTokenAndTheRunningOne) {
  // The running connection was made before a later login stored a new
  // token. It came from another device, so the server kept it at that login.
  const std::string running =
      Server().State().IssueToken(UserId(kUserName), {"Tivra PVR", "Mivu", "other-device", "23.0.0"}).token;
  Host().Settings().Set("jellyfinAccessToken", running);
  Host().Settings().Set("jellyfinUserId", UserId(kUserName));
  auto runningClient = std::make_shared<JellyfinClient>(MakeSettings(), m_clock);
  const std::string stored = StoreLogin(kUserName);
  ASSERT_TRUE(Server().State().FindSession(running));
  JellyfinAuth handler(MakeSettings(), m_clock);
  handler.SetClient(runningClient);
  handler.RunLogout();

  EXPECT_FALSE(Server().State().FindSession(stored)) << "the token being cleared";
  EXPECT_FALSE(Server().State().FindSession(running));
  for (const char* key : {"jellyfinAccessToken", "jellyfinUserId", "jellyfinServerName", "jellyfinDisplayUsername"})
    EXPECT_EQ(StoredText(key), "") << key;
  EXPECT_EQ(StoredText("isLoggedIn"), "false");
  EXPECT_EQ(NotificationMessages().back(), "Logged out");
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - RunLogout - User logged out"));
}

// The host gives up on an answer after one second without a byte.
class JellyfinAuthGivingUpTest : public JellyfinAuthTest {
 protected:
  JellyfinAuthGivingUpTest() : JellyfinAuthTest(1) {}
};

TEST_F(JellyfinAuthGivingUpTest, LogoutRevokesEvenWhenTheAnswerNeverArrives) {
  const std::string token = StoreLogin(kUserName);
  Server().SetFault("/Sessions/Logout", Fault::Slow(5s));
  MakeAuth().RunLogout();
  EXPECT_FALSE(Server().State().FindSession(token));
  EXPECT_EQ(StoredText("jellyfinAccessToken"), "");
  EXPECT_EQ(NotificationMessages().back(), "Logged out");
}

TEST_F(JellyfinAuthTest, LogoutWithoutTokenOrServerStillClears) {
  MakeAuth().RunLogout();
  EXPECT_TRUE(Server().Requests().All().empty());
  EXPECT_EQ(NotificationMessages().back(), "Logged out");

  StoreLogin(kUserName);
  Server().SetDown(true);
  MakeAuth().RunLogout();
  EXPECT_EQ(StoredText("jellyfinAccessToken"), "");
  EXPECT_EQ(StoredText("isLoggedIn"), "false");
  EXPECT_EQ(NotificationMessages().back(), "Logged out");
}

TEST_F(JellyfinAuthTest, ServerNameAndDisplayNameAfterAConnection) {
  StoreLogin(kUserName);
  JellyfinAuth auth = MakeAuth();
  auth.FetchAndStoreServerName();
  EXPECT_EQ(StoredText("jellyfinServerName"), "Living Room Jellyfin");
  EXPECT_EQ(StoredText("jellyfinDisplayUsername"), kUserName);
}

}  // namespace
}  // namespace tunora::jellyfin::testing
