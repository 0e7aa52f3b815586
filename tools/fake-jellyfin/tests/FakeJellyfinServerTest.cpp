/*
 * Tests the fake server over real HTTP on the loopback address and checks the effects in its state
 * object. The fixture starts a server with an administrator and an ordinary user; most tests log
 * in through it, send requests with the token and compare status, body and state. Others spoil
 * answers with faults, or read fixtures and fault texts without any request. googletest builds the
 * fixture anew for each test, so users, tokens, faults and the request log do not carry over.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/FaultSpec.h"
#include "fakejellyfin/Fixture.h"
#include "TestClient.h"

namespace fakejellyfin {
namespace {

using namespace std::chrono_literals;

class FakeJellyfinServerTest : public ::testing::Test {
 protected:
  // The users exist before the server takes its first request. EXPECT_TRUE is used because
  // googletest's ASSERT macros cannot be used in a constructor.
  FakeJellyfinServerTest() {
    m_adminId = m_server.State().AddUser("admin", "admin-pw", true);
    m_userId = m_server.State().AddUser("viewer", "viewer-pw", false);
    EXPECT_TRUE(m_server.Start());
  }

  // A new client for each request, so no connection is reused between requests. The timeout turns
  // a server that hangs into a failure after five seconds.
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", m_server.Port());
    client.set_read_timeout(5, 0);
    return client;
  }

  // Returns the token, or an empty text when the login fails, which tests can compare directly.
  // The "Extra" member checks along the way that unknown members do not disturb a login.
  std::string Login(const std::string& name, const std::string& password) {
    auto result = Client().Post("/Users/AuthenticateByName", {{"Authorization", kClientHeader}},
                                R"({"Username":")" + name + R"(","Pw":")" + password + R"(","Extra":1})",
                                "application/json");
    if (!result || result->status != 200) return {};
    // 15 is the length of the searched text, so `start` is the token's first character, and 32 is
    // the length IssueToken draws. This relies on JSON written without a space after the colon.
    const size_t start = result->body.find("\"AccessToken\":\"") + 15;
    return result->body.substr(start, 32);
  }

  // Adds the token as one more field of the usual client header, so the request still names the
  // same device.
  httplib::Headers WithToken(const std::string& token) {
    return {{"Authorization", std::string(kClientHeader) + ", Token=\"" + token + "\""}};
  }

  FakeJellyfinServer m_server;
  std::string m_adminId;
  std::string m_userId;
};

TEST_F(FakeJellyfinServerTest, TokensComeFromLoginsAndGoWithLogout) {
  EXPECT_EQ(Login("viewer", "wrong"), "");
  // The name in capitals shows that letter case does not matter for it; "wrong" above shows that
  // the password is checked.
  const std::string token = Login("VIEWER", "viewer-pw");
  ASSERT_EQ(token.size(), 32u);
  const auto session = m_server.State().FindSession(token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->userId, m_userId);
  // The device id comes from the header the login sent, not from its body.
  EXPECT_EQ(session->client.deviceId, "box-1");

  // The same request with the token in each accepted place: the authorization header, two
  // spellings of the query parameter and a header of its own. The last two requests show that an
  // unknown token and none at all both give 401.
  EXPECT_EQ(Client().Get("/Users/" + m_userId, WithToken(token))->status, 200);
  EXPECT_EQ(Client().Get(("/Users/" + m_userId + "?api_key=" + token).c_str())->status, 200);
  EXPECT_EQ(Client().Get(("/Users/" + m_userId + "?ApiKey=" + token).c_str())->status, 200);
  EXPECT_EQ(Client().Get("/Users/" + m_userId, {{"X-Emby-Token", token}})->status, 200);
  EXPECT_EQ(Client().Get("/Users/" + m_userId, WithToken("unknown"))->status, 401);
  EXPECT_EQ(Client().Get("/Users/" + m_userId)->status, 401);

  EXPECT_EQ(Client().Post("/Sessions/Logout", WithToken(token), "{}", "application/json")->status, 204);
  // Checked in the state and then over HTTP, so a token that was only forgotten in one of the two
  // would show.
  EXPECT_FALSE(m_server.State().FindSession(token));
  EXPECT_EQ(Client().Get("/Users/" + m_userId, WithToken(token))->status, 401);
}

TEST_F(FakeJellyfinServerTest, ANewLoginOnTheSameDeviceReplacesTheToken) {
  // Both logins send the same client header and so come from one device, which is what makes the
  // second replace the first.
  const std::string first = Login("viewer", "viewer-pw");
  const std::string second = Login("viewer", "viewer-pw");
  EXPECT_NE(first, second);
  EXPECT_FALSE(m_server.State().FindSession(first));
  EXPECT_TRUE(m_server.State().FindSession(second));

  // As older servers answer: the device's token again, for that user only.
  m_server.State().SetKeepDeviceTokens(true);
  // `second` is the token still held for this user and device; `first` was removed above and
  // cannot come back.
  EXPECT_EQ(Login("viewer", "viewer-pw"), second);
  EXPECT_TRUE(m_server.State().FindSession(second));
  // The administrator logs in from the same device but must not be given the viewer's token. The
  // repeated login then shows that the new one is kept too.
  const std::string admin = Login("admin", "admin-pw");
  EXPECT_NE(admin, second);
  EXPECT_EQ(Login("admin", "admin-pw"), admin);
}

TEST_F(FakeJellyfinServerTest, StorageIsForAdministratorsOnly) {
  // 403 means the token is valid but the user is no administrator; 401 further down means there is
  // no token.
  EXPECT_EQ(Client().Get("/System/Info/Storage", WithToken(Login("viewer", "viewer-pw")))->status, 403);
  EXPECT_EQ(Client().Get("/System/Info/Storage", WithToken(Login("admin", "admin-pw")))->status, 200);
  EXPECT_EQ(Client().Get("/System/Info/Storage")->status, 401);
  // The storage route came with 10.11.0: a server that has it says so.
  EXPECT_NE(Client().Get("/System/Info/Public")->body.find("\"Version\":\"10.11.0\""), std::string::npos);
}

TEST_F(FakeJellyfinServerTest, LogsEveryRequestAsReceived) {
  // The query has an escaped space, so a log that stored the decoded "1 2" instead of "1%202"
  // would fail.
  Client().Post("/System/Ping?x=1%202", {{"Authorization", kClientHeader}}, "{\"a\":1}", "application/json");
  const auto requests = m_server.Requests().All();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/System/Ping");
  EXPECT_EQ(requests[0].rawQuery, "x=1%202");
  // Sent as "Authorization" and looked up in small letters: the log finds a header in any letter
  // case.
  EXPECT_EQ(requests[0].Header("authorization"), kClientHeader);
  EXPECT_EQ(requests[0].body, "{\"a\":1}");
  EXPECT_EQ(requests[0].status, 200);
}

// Follows one request through its life: waiting, refused when redeemed too early, approved,
// redeemed, and gone.
TEST_F(FakeJellyfinServerTest, QuickConnectFromCodeToToken) {
  auto initiated = Client().Post("/QuickConnect/Initiate", {{"Authorization", kClientHeader}}, "{}", "application/json");
  ASSERT_EQ(initiated->status, 200);
  // The secret and code are read from the state, which spares the test from parsing the answer.
  const auto request = m_server.State().QuickConnectRequests().at(0);
  const std::string connect = "/QuickConnect/Connect?secret=" + request.secret;
  EXPECT_NE(Client().Get(connect.c_str())->body.find("\"Authenticated\":false"), std::string::npos);
  const std::string redeem = R"({"Secret":")" + request.secret + R"("})";
  // Redeeming before the approval must fail without using the request up, because the same secret
  // has to work further down.
  EXPECT_EQ(Client().Post("/Users/AuthenticateWithQuickConnect", {{"Authorization", kClientHeader}}, redeem,
                          "application/json")->status, 401);
  ASSERT_TRUE(m_server.State().ApproveQuickConnect(request.code, m_userId));
  EXPECT_NE(Client().Get(connect.c_str())->body.find("\"Authenticated\":true"), std::string::npos);
  EXPECT_EQ(Client().Post("/Users/AuthenticateWithQuickConnect", {{"Authorization", kClientHeader}}, redeem,
                          "application/json")->status, 200);
  // Redeeming removed the request, so its secret is now as unknown as one that never existed.
  EXPECT_EQ(Client().Get(connect.c_str())->status, 404) << "used up";

  // Switched off, the server still answers the question whether Quick Connect is enabled, but
  // refuses to start a request.
  m_server.State().SetQuickConnectEnabled(false);
  EXPECT_EQ(Client().Get("/QuickConnect/Enabled")->body, "false");
  EXPECT_EQ(Client().Post("/QuickConnect/Initiate", {{"Authorization", kClientHeader}}, "{}", "application/json")
                ->status, 401);
}

TEST_F(FakeJellyfinServerTest, QuickConnectCodesAreApprovedByUsersWhoAreLoggedIn) {
  // Takes the whole query, so the cases can vary the parameter's name as well as its value.
  const auto Authorize = [&](const std::string& query, const httplib::Headers& headers) {
    return Client().Post(("/QuickConnect/Authorize?" + query).c_str(), headers, "", "application/json");
  };
  Client().Post("/QuickConnect/Initiate", {{"Authorization", kClientHeader}}, "{}", "application/json");
  const std::string code = m_server.State().QuickConnectRequests().at(0).code;
  // Two users from the same device: their tokens exist side by side, because a login replaces only
  // the same user's token.
  const httplib::Headers viewer = WithToken(Login("viewer", "viewer-pw"));
  const httplib::Headers admin = WithToken(Login("admin", "admin-pw"));

  // The refusals come first and must leave the request waiting, or the approval further down would
  // answer 404.
  auto answer = Authorize("code=" + code, {});
  EXPECT_EQ(answer->status, 401);
  EXPECT_EQ(answer->body, "") << "a real server's refusals carry no body";
  answer = Authorize("code=" + code + "&userId=" + m_adminId, viewer);
  EXPECT_EQ(answer->status, 403) << "for another user only as an administrator";
  EXPECT_EQ(answer->body, "");
  // No waiting request has this code, which is reported as not found and not as forbidden.
  EXPECT_EQ(Authorize("code=000000", viewer)->status, 404);
  // "Code" with a capital letter also checks that parameter names match in any letter case.
  answer = Authorize("Code=" + code, viewer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "true");
  // Only waiting requests can be approved, so even an administrator's later attempt finds none.
  EXPECT_EQ(Authorize("code=" + code, admin)->status, 404) << "already approved";

  // The approval belongs to the viewer who made it; neither the refused nor the late attempt
  // changed the user.
  const auto request = m_server.State().QuickConnectRequests().at(0);
  EXPECT_TRUE(request.authenticated);
  EXPECT_EQ(request.userId, m_userId);
}

TEST_F(FakeJellyfinServerTest, QuickConnectApprovedAfterPolls) {
  // No code is approved by hand here: polling alone has to bring the approval.
  m_server.State().SetQuickConnectAutoApproval(3, m_userId);
  Client().Post("/QuickConnect/Initiate", {{"Authorization", kClientHeader}}, "{}", "application/json");
  const std::string connect = "/QuickConnect/Connect?secret=" + m_server.State().QuickConnectRequests().at(0).secret;
  // With a limit of 3 the first two polls answer false. The third reaches the limit and must
  // already answer true, not only the poll after it.
  for (const char* expected : {"false", "false", "true"})
    EXPECT_NE(Client().Get(connect.c_str())->body.find(std::string("\"Authenticated\":") + expected), std::string::npos);
}

TEST_F(FakeJellyfinServerTest, FaultsSpoilAnswers) {
  // The expected answers to a ping under each fault. For the oversized one, the normal body with
  // its quotes is 17 characters, so 23 spaces fill it up to 40. The text with a zero byte is built
  // with its length of 7, as it would otherwise end at that byte.
  const struct {
    Fault fault;
    int status;
    std::string body;
  } cases[] = {
      {Fault::Status(418, false), 418, ""},
      {Fault::NotJson(), 200, "<html><body>Bad gateway</body></html>"},
      {Fault::WrongTypes(), 200, "7"},
      {Fault::Oversized(40), 200, "\"Jellyfin Server\"" + std::string(23, ' ')},
      {Fault::Body(200, std::string("{\"a\":\0[", 7)), 200, std::string("{\"a\":\0[", 7)},
      {Fault::Body(502, "<html>"), 502, "<html>"},
  };
  for (const auto& c : cases) {
    // Each fault takes the place of the one set before for the same path, so nothing is cleared
    // between the cases.
    m_server.SetFault("/System/Ping", c.fault);
    const auto result = Client().Get("/System/Ping");
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(result->body, c.body);
  }
  // "*" stands for any path, shown here on one that had no fault of its own. The second argument
  // asks for an error body, which the first case of the table left out.
  m_server.SetFault("*", Fault::Status(500, true));
  EXPECT_NE(Client().Get("/System/Info/Public")->body.find("\"status\":500"), std::string::npos);
  m_server.ClearFaults();
  // Clearing removes the faults of the single path and of "*" together; either one left over would
  // spoil this ping.
  EXPECT_EQ(Client().Get("/System/Ping")->status, 200);
}

TEST_F(FakeJellyfinServerTest, FaultsWearOffAfterTheirTimes) {
  Fault fault = Fault::Status(503, false);
  // Without a count a fault stays until it is replaced or cleared. With 2, two answers are spoilt
  // and the third is normal again.
  fault.times = 2;
  m_server.SetFault("/System/Ping", fault);
  for (const int status : {503, 503, 200}) EXPECT_EQ(Client().Get("/System/Ping")->status, status);
}

TEST_F(FakeJellyfinServerTest, SlowAnswerStillActsAndDownServerRefuses) {
  const std::string token = Login("viewer", "viewer-pw");
  // The revocation comes before the answer's wait, which outlasts the test
  // (the server's stop cuts it short); it is awaited, as a loaded machine
  // may get to it after the client has given up.
  m_server.SetFault("/Sessions/Logout", Fault::Slow(10min));
  // A client of its own, because the usual one waits five seconds; this one gives up after 300000
  // microseconds, or 0.3 seconds.
  httplib::Client impatient("127.0.0.1", m_server.Port());
  impatient.set_read_timeout(0, 300000);
  // False means that no answer came at all, not that one came with an error status.
  EXPECT_FALSE(impatient.Post("/Sessions/Logout", WithToken(token), "{}", "application/json"));
  // Looks about once a millisecond and stops as soon as the token is gone. The 30000 rounds only
  // bound the wait, at 30 seconds or somewhat more, if the revocation never happens.
  for (int i = 0; i < 30000 && m_server.State().FindSession(token); ++i) std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(m_server.State().FindSession(token));

  // Remembered so that the server can be shown to return on the same port, where clients that know
  // its address would look for it.
  const int port = m_server.Port();
  ASSERT_TRUE(m_server.SetDown(true));
  // A server that is down gives no result at all, unlike a fault, which still answers with some
  // status.
  EXPECT_FALSE(Client().Get("/System/Ping"));
  ASSERT_TRUE(m_server.SetDown(false));
  EXPECT_EQ(m_server.Port(), port);
  EXPECT_EQ(Client().Get("/System/Ping")->status, 200);
}

TEST_F(FakeJellyfinServerTest, FixtureFillsTheState) {
  // A state of its own, so the users and settings of the fixture's running server do not mix with
  // the loaded ones.
  ServerState state;
  std::string error;
  std::vector<FixtureFault> faults;
  // The text gives a boolean and several numbers as strings, which the loader has to accept, and
  // has members it does not know, which it has to ignore. ASSERT_TRUE stops the test here, as the
  // later lines rely on a loaded state.
  ASSERT_TRUE(LoadFixture(R"({"ServerName":"Den","Users":[{"Name":"u","Password":"p","IsAdministrator":"true"}],
      "QuickConnect":{"Enabled":false,"ApproveAfterPolls":"2","ApproveAs":"u"},
      "Libraries":[{"Name":"Recordings","Folders":[{"Path":"/r","FreeSpace":"100","UsedSpace":5}]}],
      "Faults":{"/System/Ping":"status:503,times=2","*":"slow:10"},
      "Unknown":[1],"Password":null})",
                          state, error, &faults))
      << error;
  EXPECT_EQ(state.ServerName(), "Den");
  EXPECT_TRUE(state.CheckPassword("u", "p")->isAdministrator);
  EXPECT_FALSE(state.IsQuickConnectEnabled());
  EXPECT_EQ(state.Libraries()[0]["Folders"][0]["FreeSpace"].asInt64(), 100);
  // The faults are handed back in a list instead of being stored in the state. The size must be
  // certain before the elements are read.
  ASSERT_EQ(faults.size(), 2u);
  // "*" comes first although the text names it last: the entries are in the order of their paths,
  // and '*' sorts before '/'.
  EXPECT_EQ(faults[0].path, "*");
  EXPECT_EQ(faults[0].fault.delay, 10ms);
  EXPECT_EQ(faults[1].path, "/System/Ping");
  EXPECT_EQ(faults[1].fault.status, 503);
  EXPECT_EQ(faults[1].fault.times, 2);
}

TEST_F(FakeJellyfinServerTest, BadFixturesSayWhatIsWrong) {
  // Each text is paired with the start of the message it must cause. The messages name the member,
  // what was found and what was expected, so a change of wording in the loader has to be repeated
  // here.
  const std::pair<std::string, std::string> bad[] = {
      {R"({"Users": [})", "not JSON: Line 1, Column 12: Syntax error: value, object or array expected."},
      {"", "not JSON: Line 1, Column 1: Syntax error: value, object or array expected."},
      {std::string(100000, '['), "not JSON: nested more deeply than the reader allows"},
      {"[1]", "the top level is an array, not an object"},
      {R"("fixture")", "the top level is text, not an object"},
      {R"({"Users":{"Name":"u"}})", R"("Users" is an object ({"Name":"u"}), not an array)"},
      {R"({"Users":[{"Name":5}]})", R"("Name" is a number (5), not text)"},
      {R"({"Users":[{"Name":"u","IsAdministrator":"yes"}]})", R"("IsAdministrator" is text ("yes"), not a boolean)"},
      {R"({"Users":[{"Password":"p"}]})", "a user without a name"},
      {R"({"QuickConnect":{"ApproveAfterPolls":1.5}})", R"("ApproveAfterPolls" is a number (1.5), not a whole number)"},
      {R"({"QuickConnect":{"ApproveAfterPolls":-3,"ApproveAs":"u"}})", R"("ApproveAfterPolls" is negative (-3))"},
      {R"({"QuickConnect":{"ApproveAfterPolls":1,"ApproveAs":"nobody"}})",
       R"("ApproveAs" names no user of the fixture ('nobody'))"},
      {R"({"QuickConnect":{"ApproveAs":"nobody"}})", R"("ApproveAs" names no user of the fixture ('nobody'))"},
      {R"({"Libraries":[{"Folders":[{"FreeSpace":"-1"}]}]})", R"("FreeSpace" is negative (-1))"},
      {R"({"Libraries":[{"Folders":[{"UsedSpace":"lots"}]}]})", R"("UsedSpace" is text ("lots"), not a whole number)"},
      {R"({"Faults":{"/System/Ping":"down"}})",
       R"(the fault of "/System/Ping": unknown fault 'down' (status, slow, not-json, wrong-types or oversized))"},
      {R"({"Faults":{"/System/Ping":503}})", R"("/System/Ping" is a number (503), not text)"},
  };
  for (const auto& [text, reason] : bad) {
    // New for each case, so nothing a failed load leaves behind can influence the next one.
    ServerState state;
    std::string error;
    // Starts as true, so a load that throws before assigning it also fails the check after it.
    bool loaded = true;
    // JsonCpp's reader throws when brackets are nested too deeply, as in the case of 100000 of
    // them; the loader has to turn that into an ordinary error. Only 40 characters are printed
    // because of that case.
    EXPECT_NO_THROW(loaded = LoadFixture(text, state, error)) << text.substr(0, 40);
    EXPECT_FALSE(loaded) << text.substr(0, 40);
    // Only the beginning is compared, so a message may go on after the reason.
    EXPECT_TRUE(error.starts_with(reason)) << error;
  }

  // A missing file in a folder of the test's own.
  const std::string folder = mivu::test_files::MakeTempFolder("fake-jellyfin-fixture");
  // Stops here without a folder: the path below would otherwise become "/fixture.json", outside
  // the test's own place.
  ASSERT_FALSE(folder.empty());
  const std::string missing = folder + "/fixture.json";
  ServerState state;
  std::string error;
  EXPECT_FALSE(LoadFixtureFile(missing, state, error));
  // The reason is the system's own text for a file that does not exist, and the path shows which
  // file was meant.
  EXPECT_EQ(error, "cannot read " + missing + ": No such file or directory");
  std::filesystem::remove_all(folder);
}

TEST_F(FakeJellyfinServerTest, FaultsReadFromText) {
  // What each text must produce, including the members it does not mention: status 200, no delay,
  // size 0, and -1 for a fault without a limit on its times.
  const struct {
    const char* spec;
    Fault::Kind kind;
    int status;
    std::chrono::milliseconds delay;
    size_t size;
    int times;
  } good[] = {
      {"status:503", Fault::Kind::CHOSEN_STATUS, 503, 0ms, 0, -1},
      {"slow:1500,times=3", Fault::Kind::SLOW, 200, 1500ms, 0, 3},
      {"not-json", Fault::Kind::NOT_JSON, 200, 0ms, 0, -1},
      {"wrong-types,times=1", Fault::Kind::WRONG_TYPES, 200, 0ms, 0, 1},
      {"oversized:33554433", Fault::Kind::OVERSIZED, 200, 0ms, 33554433, -1},
  };
  for (const auto& c : good) {
    // A new fault each time, so the defaults are really tested and not values left from the case
    // before.
    Fault fault;
    std::string error;
    // Stops at the first text that cannot be read, because comparing its members would only add
    // misleading failures.
    ASSERT_TRUE(ParseFaultSpec(c.spec, fault, error)) << c.spec << ": " << error;
    EXPECT_EQ(fault.kind, c.kind) << c.spec;
    EXPECT_EQ(fault.status, c.status) << c.spec;
    EXPECT_EQ(fault.delay, c.delay) << c.spec;
    EXPECT_EQ(fault.size, c.size) << c.spec;
    EXPECT_EQ(fault.times, c.times) << c.spec;
  }
  // These must be refused: a missing, malformed or out-of-range value, a value where none belongs,
  // an unknown option and an unknown name. "status:5o3" has a letter among its digits, so reading
  // just the leading 5 is not enough.
  for (const char* spec : {"", "status", "status:600", "status:5o3", "slow:-1", "slow:600001", "not-json:1",
                           "oversized:0", "oversized:1073741825", "status:503,times=0", "status:503,twice", "down"}) {
    Fault fault;
    std::string error;
    EXPECT_FALSE(ParseFaultSpec(spec, fault, error)) << spec;
    // A refusal has to come with a reason, though its wording is left open here.
    EXPECT_FALSE(error.empty()) << spec;
  }
}

TEST_F(FakeJellyfinServerTest, APortInUseIsRefused) {
  // Never gets to listen: it asks for the very port that the fixture's server already holds.
  FakeJellyfinServer second;
  EXPECT_FALSE(second.Start(m_server.Port()));
  // The system's text for the failed bind must reach the caller, who could not tell the cause from
  // false alone.
  EXPECT_EQ(second.StartError(), "Address already in use");
  // The failed attempt must not disturb the server that was there first.
  EXPECT_EQ(Client().Get("/System/Ping")->status, 200) << "the first server keeps the port";
}

}  // namespace
}  // namespace fakejellyfin
