#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"
#include "tunora/utilities/tests/LoopbackServer.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;

class JellyfinRequestsTest : public JellyfinTestBed {
 protected:
  fakejellyfin::LoggedRequest LastRequest() { return Server().Requests().All().back(); }
};

TEST_F(JellyfinRequestsTest, AuthorizationHeaderArrivesExactlyAsBuilt) {
  const struct {
    const char* label;
    std::string deviceId;
    std::string token;
    std::string header;
  } cases[] = {
      {"no token", "dev-1", "",
       R"(MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="dev-1", Version="23.0.0")"},
      {"token", "dev-1", "tok-123456",
       R"(MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="dev-1", Version="23.0.0", Token="tok-123456")"},
      {"quotes, CR and LF removed", "de\"v\r\n-2", "to\"k\r\nX-Evil: 1",
       R"(MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="dev-2", Version="23.0.0", Token="tokX-Evil: 1")"},
  };
  for (const auto& c : cases) {
    Host().Settings().Set("deviceId", c.deviceId);
    Host().Settings().Set("jellyfinAccessToken", c.token);
    JellyfinClient client(MakeSettings(), m_clock);
    EXPECT_EQ(client.BuildAuthHeader(), c.header) << c.label;
    client.SendGet("/System/Info/Public");
    const auto request = LastRequest();
    EXPECT_EQ(request.Header("Authorization"), c.header) << c.label;
    EXPECT_EQ(request.Header("X-Evil"), "") << c.label;
  }
}

TEST_F(JellyfinRequestsTest, GetPostAndDeleteHaveTheirShapes) {
  JellyfinClient client(MakeSettings(), m_clock);

  EXPECT_EQ(client.SendGet("/System/Info/Public?a=1&b=%20")["ServerName"].asString(), "Living Room Jellyfin");
  auto request = LastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/System/Info/Public");
  EXPECT_EQ(request.rawQuery, "a=1&b=%20");
  EXPECT_EQ(request.body, "");
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(request.Header("Connection"), "close");
  EXPECT_NE(request.Header("Accept-Encoding").find("gzip"), std::string::npos);

  const std::string body = std::string("{\"Name\":\"Caf\xC3\xA9\",\"Raw\":\"") + '\x01' + "\xFF\"}";
  EXPECT_EQ(client.SendPost("/System/Ping", body).asString(), "Jellyfin Server");
  request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, body);

  client.SendPost("/System/Ping", "{}");
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(LastRequest().body, "{}");

  EXPECT_FALSE(client.SendDelete("/LiveTv/Timers/t1")) << "the server has no such timer";
  request = LastRequest();
  EXPECT_EQ(request.method, "DELETE");
  EXPECT_EQ(request.path, "/LiveTv/Timers/t1");
  EXPECT_EQ(request.Header("Authorization"), client.BuildAuthHeader());
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - SendDelete - DELETE failed for: " + Server().BaseUrl() +
                                          "/LiveTv/Timers/t1"));
}

TEST_F(JellyfinRequestsTest, Base64EncodesAsRfc4648) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(JellyfinClient::Base64Encode(plain), encoded) << encoded;
  EXPECT_EQ(JellyfinClient::Base64Encode(std::string("\xFF\xFE\x00?", 4)), "//4APw==");
}

TEST_F(JellyfinRequestsTest, AnswersUpToTheCapAreReadAndLargerOnesRefused) {
  JellyfinClient client(MakeSettings(), m_clock);
  const std::string url = Server().BaseUrl() + "/System/Info/Public?api_key=cap-test-key";

  Server().SetFault("/System/Info/Public", Fault::Oversized(JellyfinClient::kMaxAnswerBytes));
  bool ok = false;
  EXPECT_EQ(client.DoRequest(url, "", &ok)["ServerName"].asString(), "Living Room Jellyfin");
  EXPECT_TRUE(ok);

  Server().SetFault("/System/Info/Public", Fault::Oversized(JellyfinClient::kMaxAnswerBytes + 1));
  EXPECT_TRUE(client.DoRequest(url, "", &ok).isNull());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - DoRequest - Response exceeds 32 MB, aborting: " +
                                          Server().BaseUrl() + "/System/Info/Public?api_key=REDACTED"));
}

// Passes the host's file reads through and signals the first one: by then
// the request is open and its first bytes have arrived.
class FirstReadSignal {
 public:
  explicit FirstReadSignal(ADDON_HOST_FILESYSTEM& files) : m_files(files) {
    s_read = std::exchange(files.read_file, &Read);
    s_reading = &m_reading;
  }
  ~FirstReadSignal() {
    m_files.read_file = s_read;
    s_reading = nullptr;
  }

  std::shared_future<void> Reading() { return m_read; }

 private:
  static int64_t Read(void* handle, void* file, void* buffer, uint64_t size) {
    if (s_reading != nullptr) std::exchange(s_reading, nullptr)->set_value();
    return s_read(handle, file, buffer, size);
  }

  static inline int64_t (*s_read)(void*, void*, void*, uint64_t) = nullptr;
  static inline std::promise<void>* s_reading = nullptr;
  ADDON_HOST_FILESYSTEM& m_files;
  std::promise<void> m_reading;
  std::shared_future<void> m_read = m_reading.get_future().share();
};

// A server that gives up mid-answer (its write time-out, a dropped
// connection) leaves a prefix that may parse; it must not pass for the answer.
TEST_F(JellyfinRequestsTest, AnswerCutShortIsAFailureEvenWhenWhatArrivedParses) {
  FirstReadSignal signal(*Host().Callbacks()->filesystem);
  utilities::testing::LoopbackServer quitter([read = signal.Reading()](httplib::Server& server) {
    server.Get("/System/Info/Public", [read](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(1000, "application/json", [read](size_t, size_t, httplib::DataSink& sink) {
        const std::string prefix = R"({"ServerName":"Cut short"}   )";
        sink.write(prefix.data(), prefix.size());
        read.wait_for(std::chrono::seconds(10));
        return false;
      });
    });
  });

  JellyfinClient client(MakeSettings(), m_clock);
  bool ok = true;
  EXPECT_TRUE(client.DoRequest(quitter.Url("/System/Info/Public"), "", &ok).isNull());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - DoRequest - Response ended early after 29 bytes: "));
}

TEST_F(JellyfinRequestsTest, RequestOutcomesAndTheirFlag) {
  const std::string token = StoreLogin(kUserName);
  JellyfinClient client(MakeSettings(), m_clock);

  EXPECT_TRUE(client.SendPostExpectSuccess("/Sessions/Logout", "{}")) << "an empty 204 answer is a success";
  EXPECT_FALSE(Server().State().FindSession(token));

  EXPECT_FALSE(client.SendPostExpectSuccess("/Sessions/Logout", "{}")) << "401 for a revoked token";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - DoRequest - CURLOpen failed for: " + Server().BaseUrl() +
                                          "/Sessions/Logout"));

  Server().SetFault("/System/Ping", Fault::NotJson());
  bool ok = false;
  EXPECT_TRUE(client.DoRequest(client.BuildUrl("/System/Ping"), "", &ok).isNull());
  EXPECT_TRUE(ok) << "the host opened it";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - DoRequest - JSON parse error: "));

  for (const bool jsonBody : {true, false}) {
    Server().SetFault("/System/Ping", Fault::Status(503, jsonBody));
    EXPECT_TRUE(client.DoRequest(client.BuildUrl("/System/Ping"), "{}", &ok).isNull());
    EXPECT_FALSE(ok) << "the host refuses error statuses, body or not";
  }

  Server().SetDown(true);
  EXPECT_TRUE(client.SendGet("/System/Ping").isNull());
  EXPECT_FALSE(client.SendPostExpectSuccess("/System/Ping", "{}"));
  EXPECT_FALSE(client.SendDelete("/System/Ping"));
}

TEST_F(JellyfinRequestsTest, AnswerNestedPastTheReaderLimitIsAParseError) {
  JellyfinClient client(MakeSettings(), m_clock);
  Server().SetFault("/System/Info/Public", Fault::Body(200, std::string(5000, '[')));
  bool ok = false;
  Json::Value answer;
  EXPECT_NO_THROW(answer = client.DoRequest(client.BuildUrl("/System/Info/Public"), "", &ok));
  EXPECT_TRUE(answer.isNull());
  EXPECT_TRUE(ok) << "the host opened it";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - DoRequest - JSON parse error: Exceeded stackLimit"));
}

// A proxy in front of the server may ask for "user:password@": it stays in
// every URL, while the server's own login still travels in the header and
// no log line shows the password.
TEST_F(JellyfinRequestsTest, BaseUrlKeepsTheUserPartOfTheAddress) {
  const std::string base = "http://viewer:addr-Pa55@127.0.0.1:" + std::to_string(Server().Port());
  Host().Settings().Set("jellyfinServerAddress", base + "/jellyfin/");
  JellyfinClient client(MakeSettings(), m_clock);
  EXPECT_EQ(client.GetBaseUrl(), base);
  EXPECT_EQ(client.BuildImageUrl("item1", "t4g"), base + "/Items/item1/Images/Primary?tag=t4g");

  EXPECT_FALSE(client.SendGet("/System/Info/Public").isNull());
  EXPECT_TRUE(LastRequest().Header("Authorization").starts_with("MediaBrowser Client=")) << "not replaced by the URL's";
  Server().SetDown(true);
  client.SendGet("/System/Info/Public");
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "CURLOpen failed for: http://127.0.0.1:" + std::to_string(Server().Port()) +
                                         "/System/Info/Public"));
  for (const auto& line : Host().Log().Lines()) EXPECT_EQ(line.text.find("addr-Pa55"), std::string::npos) << line.text;
}

TEST_F(JellyfinRequestsTest, ThePingAnswersTheReachabilityCheck) {
  EXPECT_TRUE(utilities::WebUtils::Check(Server().BaseUrl() + "/System/Ping", 5, false));
  Server().SetDown(true);
  EXPECT_FALSE(utilities::WebUtils::Check(Server().BaseUrl() + "/System/Ping", 5, false));
}

// Failed requests log their URLs; none of them may carry a credential. The
// test bed checks every test's log and notifications the same way.
TEST_F(JellyfinRequestsTest, FailedRequestsLogNoCredential) {
  const std::string token = StoreLogin(kUserName);
  JellyfinClient client(MakeSettings(), m_clock);
  std::string code;
  ASSERT_TRUE(client.StartQuickConnect(code));
  Server().SetFault("*", Fault::Status(500, true));
  std::string userId;
  std::string newToken;
  EXPECT_FALSE(client.CheckQuickConnect(userId, newToken));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "/QuickConnect/Connect?secret=REDACTED"));
  EXPECT_FALSE(client.AuthenticateByPassword(kUserName, kUserPassword));
  EXPECT_FALSE(client.Authenticate());
  client.SendGet("/Items?api_key=" + token);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "/Items?api_key=REDACTED"));
  client.Logout();
  EXPECT_FALSE(client.SendDelete("/LiveTv/Timers/t1?token=" + token));
}

}  // namespace
}  // namespace tunora::jellyfin::testing
