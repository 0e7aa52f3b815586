#include <gtest/gtest.h>

#include <future>
#include <string>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using namespace std::chrono_literals;

class JellyfinLoginTest : public JellyfinTestBed {
 protected:
  std::string StoredText(const std::string& name) {
    const auto value = Host().Settings().Get(name);
    return value ? mivu::host::SettingsStore::ToText(*value) : std::string();
  }
};

TEST_F(JellyfinLoginTest, PasswordLoginStoresTheLoginBoundToThisDevice) {
  auto settings = MakeSettings();
  JellyfinClient client(settings, m_clock);
  ASSERT_TRUE(client.AuthenticateByPassword("ALICE", kAdminPassword));

  const auto requests = Server().Requests().Matching("POST", "/Users/AuthenticateByName");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, std::string("{\"Pw\":\"") + kAdminPassword + "\",\"Username\":\"ALICE\"}");

  const std::string token = StoredText("jellyfinAccessToken");
  const auto session = Server().State().FindSession(token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->userId, UserId(kAdminName));
  EXPECT_EQ(session->client.deviceId, kDeviceId);
  EXPECT_EQ(StoredText("jellyfinUserId"), UserId(kAdminName));
  EXPECT_EQ(StoredText("jellyfinDisplayUsername"), kAdminName);
  EXPECT_EQ(client.GetAccessToken(), token);
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - SetAuthFromResponse - Authenticated, userId: " + UserId(kAdminName)));
}

TEST_F(JellyfinLoginTest, RefusedPasswordLoginStoresNothing) {
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_FALSE(client.AuthenticateByPassword(kAdminName, "wrong-password"));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - AuthenticateByPassword - Authentication failed for user 'alice'"));
  EXPECT_TRUE(Host().Settings().Writes().empty());
  EXPECT_TRUE(Server().State().Sessions().empty());
}

// A login answer is taken only with a token and a user id of its own; a
// stored user id must not make up for a missing one.
TEST_F(JellyfinLoginTest, LoginAnswerWithoutTokenOrUserIdIsAFailure) {
  StoreLogin(kUserName);
  const std::string storedToken = StoredText("jellyfinAccessToken");
  const char* answers[] = {
      R"({"AccessToken":"","User":{"Id":"u1","Name":"eve"}})",
      R"({"AccessToken":"0123456789abcdef0123456789abcdef"})",
      R"({"AccessToken":"0123456789abcdef0123456789abcdef","User":{"Name":"eve"}})",
      R"({"AccessToken":"0123456789abcdef0123456789abcdef","User":{"Id":""}})",
      R"({"AccessToken":7,"User":{"Id":"u1"}})",
      R"(["AccessToken"])",
  };
  for (const char* answer : answers) {
    Server().SetFault("/Users/AuthenticateByName", Fault::Body(200, answer));
    JellyfinClient client(MakeSettings(), m_clock);
    EXPECT_FALSE(client.AuthenticateByPassword(kUserName, kUserPassword)) << answer;
    EXPECT_EQ(client.GetAccessToken(), storedToken) << answer;
    EXPECT_TRUE(Host().Settings().Writes().empty()) << answer;
  }
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - SetAuthFromResponse - Login answer without an access token or user id"));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - AuthenticateByPassword - Authentication failed for user 'bob'"));

  JellyfinClient client(MakeSettings(), m_clock);
  std::string code;
  ASSERT_TRUE(client.StartQuickConnect(code));
  Server().State().ApproveQuickConnect(code, UserId(kUserName));
  Server().SetFault("/Users/AuthenticateWithQuickConnect", Fault::Body(200, answers[1]));
  std::string userId;
  std::string token;
  EXPECT_FALSE(client.CheckQuickConnect(userId, token));
  EXPECT_TRUE(Host().Settings().Writes().empty());
}

TEST_F(JellyfinLoginTest, StoredTokenIsCheckedOnceWhenValid) {
  StoreLogin(kUserName);
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_TRUE(client.Authenticate());
  EXPECT_EQ(CountRequests("GET", "/Users/" + UserId(kUserName)), 1u);
  EXPECT_EQ(m_clock->TotalWaited(), 0ms);
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "Existing token is valid for user " + UserId(kUserName)));
}

TEST_F(JellyfinLoginTest, WithoutStoredTokenNothingIsAsked) {
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_FALSE(client.Authenticate());
  EXPECT_TRUE(Server().Requests().All().empty());
  EXPECT_TRUE(Host().Log().Lines().empty());
}

TEST_F(JellyfinLoginTest, RejectedTokenIsTriedFourTimesTwoSecondsApart) {
  const std::string token = StoreLogin(kUserName);
  Server().State().RevokeToken(token);
  auto clock = std::make_shared<utilities::testing::ManualClock>();
  JellyfinClient client(MakeSettings(), clock);
  const std::string path = "/Users/" + UserId(kUserName);

  auto result = std::async(std::launch::async, [&] { return client.Authenticate(); });
  for (size_t attempt = 1; attempt < 4; ++attempt) {
    // The request arrives before the client sleeps again, so one waiter
    // after it is the new sleep, not the last one.
    AwaitRequests("GET", path, attempt);
    clock->AwaitWaiters(1);
    EXPECT_EQ(CountRequests("GET", path), attempt);
    clock->Advance(1999ms);
    EXPECT_EQ(CountRequests("GET", path), attempt) << "no attempt before 2 s have passed";
    clock->Advance(1ms);
  }
  EXPECT_FALSE(result.get());
  EXPECT_EQ(CountRequests("GET", path), 4u);
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "tivra-pvr - AuthenticateInternal - Could not validate stored token after 4 "
                                        "attempts (server not ready or token expired); keeping credentials for retry"));
  EXPECT_EQ(StoredText("jellyfinAccessToken"), token) << "kept for the next connection";
}

TEST_F(JellyfinLoginTest, TokenCheckSucceedsWhenTheServerRecovers) {
  StoreLogin(kUserName);
  Fault fault = Fault::Status(503, false);
  fault.times = 2;
  Server().SetFault("/Users/" + UserId(kUserName), fault);
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_TRUE(client.Authenticate());
  EXPECT_EQ(CountRequests("GET", "/Users/" + UserId(kUserName)), 3u);
  EXPECT_EQ(m_clock->TotalWaited(), 4s);
}

TEST_F(JellyfinLoginTest, TokenIsValidExactlyWhenTheAnswerHasAnId) {
  StoreLogin(kUserName);
  Server().SetFault("/Users/" + UserId(kUserName), Fault::WrongTypes());
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_TRUE(client.Authenticate()) << "an Id of another type is still an Id";
  Server().SetFault("/Users/" + UserId(kUserName), Fault::NotJson());
  EXPECT_FALSE(client.Authenticate());
  EXPECT_EQ(CountRequests("GET", "/Users/" + UserId(kUserName)), 5u);
}

TEST_F(JellyfinLoginTest, QuickConnectPollsUntilApprovedThenTradesTheSecret) {
  JellyfinClient client(MakeSettings(), m_clock);
  std::string userId;
  std::string token;
  EXPECT_FALSE(client.CheckQuickConnect(userId, token)) << "not started";
  EXPECT_TRUE(Server().Requests().All().empty());

  std::string code;
  ASSERT_TRUE(client.StartQuickConnect(code));
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - StartQuickConnect - Quick Connect code: " + code));
  EXPECT_FALSE(client.CheckQuickConnect(userId, token));
  ASSERT_TRUE(Server().State().ApproveQuickConnect(code, UserId(kUserName)));
  ASSERT_TRUE(client.CheckQuickConnect(userId, token));
  EXPECT_EQ(userId, UserId(kUserName));
  EXPECT_EQ(Server().State().FindSession(token)->client.deviceId, kDeviceId);
  EXPECT_EQ(StoredText("jellyfinAccessToken"), token);
  EXPECT_EQ(StoredText("jellyfinDisplayUsername"), kUserName);
  EXPECT_FALSE(client.CheckQuickConnect(userId, token)) << "the secret is used up";
}

TEST_F(JellyfinLoginTest, QuickConnectExchangeWithoutTokenStoresNothing) {
  JellyfinClient client(MakeSettings(), m_clock);
  std::string code;
  ASSERT_TRUE(client.StartQuickConnect(code));
  Server().State().ApproveQuickConnect(code, UserId(kUserName));
  Server().SetFault("/Users/AuthenticateWithQuickConnect", Fault::Status(500, true));
  std::string userId;
  std::string token;
  EXPECT_FALSE(client.CheckQuickConnect(userId, token));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "Quick Connect authorized but token exchange failed"));
  EXPECT_TRUE(Host().Settings().Writes().empty());
  const size_t requests = Server().Requests().All().size();
  EXPECT_FALSE(client.CheckQuickConnect(userId, token));
  EXPECT_EQ(Server().Requests().All().size(), requests) << "no secret left to poll with";
}

TEST_F(JellyfinLoginTest, QuickConnectAvailability) {
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_TRUE(client.IsQuickConnectEnabled());
  Server().State().SetQuickConnectEnabled(false);
  EXPECT_FALSE(client.IsQuickConnectEnabled());
  std::string code;
  EXPECT_FALSE(client.StartQuickConnect(code));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - StartQuickConnect - Quick Connect initiation failed"));
  Server().SetFault("/QuickConnect/Enabled", Fault::WrongTypes());
  EXPECT_TRUE(client.IsQuickConnectEnabled()) << "unknown means offered";
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "Quick Connect availability unknown; offering it anyway"));
}

TEST_F(JellyfinLoginTest, LogoutRevokesTheClientsTokenAndWithoutOneSendsNothing) {
  JellyfinClient nobody(MakeSettings(), m_clock);
  nobody.Logout();
  EXPECT_TRUE(Server().Requests().All().empty());

  const std::string token = StoreLogin(kUserName);
  JellyfinClient client(MakeSettings(), m_clock);
  client.Logout();
  EXPECT_FALSE(Server().State().FindSession(token));
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - Logout - Requested server-side token revocation"));
}

}  // namespace
}  // namespace tunora::jellyfin::testing
