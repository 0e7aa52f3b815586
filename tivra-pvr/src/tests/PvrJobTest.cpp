// `mivu-host pvr` with the add-on file against the fake server, as a user
// runs it: every task, its tables and JSON, and the failures it explains.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/PvrJobTestBed.h"

namespace tunora::testing {
namespace {

TEST_F(PvrJobTest, ATaskNeedsALoginWhichLaterRunsKeep) {
  HostRun run = PvrAddon({"channels"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("not logged in"), std::string::npos) << run.err;

  run = PvrAddon({"login", kUserName}, "wrong password\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Login failed"), std::string::npos) << run.out;

  run = PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Logged in to the Jellyfin server"), std::string::npos) << run.out;
  EXPECT_NE(Settings().find("bool isLoggedIn true"), std::string::npos) << Settings();
  EXPECT_NE(Settings().find("string jellyfinServerAddress " + Server().BaseUrl()), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat((m_folder + "pvr.settings").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "the settings file holds the token";

  run = PvrAddon({"test-connection"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("Connection test succeeded"), std::string::npos) << run.out;

  run = PvrAddon({"logout"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(Settings().find("bool isLoggedIn false"), std::string::npos);
  EXPECT_EQ(PvrAddon({"channels"}).exitCode, 1);
}

TEST_F(PvrJobTest, AQuickConnectLoginShowsTheCodeAndWaitsForTheApproval) {
  // Another device of the user approves the code once the add-on shows it.
  std::string code;
  std::thread approver([&] {
    for (int i = 0; i < 6000 && code.empty(); ++i) {
      for (const auto& request : Server().State().QuickConnectRequests()) code = request.code;
      if (code.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Server().State().ApproveQuickConnect(code, UserId(kUserName));
  });
  const HostRun run = PvrAddon({"login", "--quick-connect"});
  approver.join();
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Tivra PVR - Quick Connect"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("and enter the code " + code), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Logged in to the Jellyfin server"), std::string::npos) << run.out;
  EXPECT_NE(Settings().find("bool isLoggedIn true"), std::string::npos) << Settings();
  EXPECT_EQ(PvrAddon({"channels"}).exitCode, 0);
}

TEST_F(PvrJobTest, ALoginThatDidNotHappenFails) {
  // The file says logged in, but there is no server to log in to.
  WriteSettings("bool isLoggedIn true\nstring jellyfinAccessToken 0123456789abcdef\n");
  HostRun run = PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Set the Jellyfin server address first"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("the login did not happen"), std::string::npos) << run.err;

  // Without Quick Connect on the server the add-on asks for a user name,
  // which a Quick Connect login does not give: the host says why.
  WriteSettings("string jellyfinServerAddress " + Server().BaseUrl() + "\nbool isLoggedIn true\n");
  Server().State().SetQuickConnectEnabled(false);
  run = PvrAddon({"login", "--quick-connect"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the server has Quick Connect turned off: log in with 'login USER'"), std::string::npos)
      << run.err;

  // A stored login from before and a login cancelled at the user name.
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  run = PvrAddon({"login", ""}, std::string(kUserPassword) + "\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the login did not happen"), std::string::npos) << run.err;
}

TEST_F(PvrJobTest, ALogOutWaitsUntilTheInstanceHasStarted) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  // The instance's start is slow between its token check and its loads,
  // and the revocation is slow too: pressed at once, the log-out would
  // revoke the token after the check passed and before the loads used it.
  Server().SetFault("/System/Info/Public", fakejellyfin::Fault::Slow(std::chrono::milliseconds(600)));
  Server().SetFault("/Sessions/Logout", fakejellyfin::Fault::Slow(std::chrono::milliseconds(300)));
  EXPECT_EQ(PvrAddon({"logout"}).exitCode, 0);
  for (const fakejellyfin::LoggedRequest& request : Server().Requests().All())
    EXPECT_NE(request.status, 401) << request.method << " " << request.path;
}

TEST_F(PvrJobTest, ChannelsGroupsGuideAndStreamsAsTablesAndJson) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);

  HostRun run = PvrAddon({"channels"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("NUMBER  NAME         UNIQUE ID"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2.1     Demo Sports"), std::string::npos) << run.out;

  run = PvrAddon({"--json", "channels"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json::Value channels = ParseJson(run.out);
  ASSERT_EQ(channels.size(), 2u) << run.out;
  EXPECT_EQ(channels[0]["name"].asString(), "Demo News");
  EXPECT_TRUE(channels[0]["uniqueId"].isIntegral());

  run = PvrAddon({"groups"});
  EXPECT_NE(run.out.find("Jellyfin  2"), std::string::npos) << run.out;

  // Running now and within the hours asked for; by number, name or id.
  run = PvrAddon({"--json", "guide", "demo news", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json::Value guide = ParseJson(run.out);
  ASSERT_EQ(guide.size(), 2u) << run.out;
  EXPECT_EQ(guide[0]["title"].asString(), "Morning News");
  EXPECT_EQ(guide[1]["episode"].asString(), "S1E3 Rivers");
  EXPECT_TRUE(guide[1]["start"].asString().ends_with("Z"));
  run = PvrAddon({"guide", channels[0]["uniqueId"].asString(), "48"});
  EXPECT_NE(run.out.find("Late Film"), std::string::npos) << run.out;

  run = PvrAddon({"stream", "2.1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("streamurl  "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ApiKey=REDACTED"), std::string::npos) << run.out;
}

// The server's stream path has an '@' in its query: the stream is shown at
// the server it is played from, and the access token the add-on adds is
// not shown.
TEST_F(PvrJobTest, AStreamUrlWithAnAtSignInItsQueryIsShownAtItsHost) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  fakejellyfin::PlaybackScenario scenario;
  scenario.path = Server().BaseUrl() + "/LiveTv/x.ts?mail=a@b.example";
  Server().State().Playback().SetScenario(Server().State().Guide().Channels()[1].id, scenario);
  const HostRun run = PvrAddon({"stream", "2.1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(" http://127.0.0.1:" + std::to_string(Server().Port()) +
                         "/LiveTv/x.ts?mail=a@b.example&ApiKey=REDACTED\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(CurrentToken()), std::string::npos) << run.out;
}

// Player properties and a logo from the reference playlist: a header list
// shows only its User-Agent, its first pair included, and the logo shows
// without the user part libcurl would send.
TEST_F(PvrJobTest, AStreamsHeaderListAndALogoShowNoCredential) {
  const std::string playlist = m_folder + "reference.m3u";
  WriteFile(playlist,
            "#EXTM3U\n"
            "#EXTINF:-1 tvg-logo=\"http:/viewer:LOGO-SECRET@cdn.example/news.png\",Demo News\n"
            "#MIVUPROP:inputstream.adaptive.stream_headers=X-Custom=HEADER-SECRET&User-Agent=Tivra\n"
            "http://cdn.example/news.m3u8\n");
  WriteSettings(Settings() + "bool referencePlaylistEnabled true\nint referencePlaylistPathType 0\n" +
                "string referencePlaylistPath " + playlist + "\n");
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  HostRun run = PvrAddon({"stream", "demo news"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("inputstream.adaptive.stream_headers  X-Custom=REDACTED&User-Agent=Tivra\n"),
            std::string::npos)
      << run.out;
  run = PvrAddon({"--json", "channels"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"http:/cdn.example/news.png\""), std::string::npos) << run.out;
  for (const HostRun& shown : {run, PvrAddon({"stream", "demo news"})})
    EXPECT_EQ((shown.out + shown.err).find("SECRET"), std::string::npos) << shown.out << shown.err;
}

TEST_F(PvrJobTest, TheInstanceJobShowsAWrittenLocationWithoutItsSecrets) {
  // The add-on moves the playlist's former setting to its new name.
  WriteSettings("string catchupM3UUrl http://provider.example/get.php?username=me@mail.example&password=SECRET19\n");
  const HostRun run = Job("instance", {BuildDir() + "/lib/tivra-pvr.so", "pvr"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("setting written: referencePlaylistUrl = "
                         "http://provider.example/get.php?username=me@mail.example&password=REDACTED\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ((run.out + run.err).find("SECRET19"), std::string::npos);
}

TEST_F(PvrJobTest, RecordingsAndTimersAreListedAddedAndDeleted) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  HostRun run = PvrAddon({"recordings"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Old Film"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("120"), std::string::npos) << "minutes: " << run.out;

  run = PvrAddon({"add-timer", "1", "late film"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Late Film"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scheduled"), std::string::npos) << run.out;
  ASSERT_EQ(Server().State().Recordings().Timers().size(), 1u);

  run = PvrAddon({"--json", "timers"});
  const Json::Value timers = ParseJson(run.out);
  ASSERT_EQ(timers.size(), 1u) << run.out;
  EXPECT_EQ(timers[0]["channel"].asString(), "Demo News");
  EXPECT_EQ(timers[0]["type"].asString(), "One-shot timer for a programme");

  run = PvrAddon({"delete-timer", timers[0]["id"].asString()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("Late Film"), std::string::npos) << run.out;
  EXPECT_TRUE(Server().State().Recordings().Timers().empty());

  run = PvrAddon({"add-timer", "1", "Nature", "--series"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Server().State().Recordings().SeriesTimers().size(), 1u);
}

TEST_F(PvrJobTest, ATimerThatFailsAfterTheAddOnAcceptedItIsAFailure) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  // The server refuses a second timer of the programme, but only after the
  // add-on has stopped waiting (3 s) and told the host the timer was added;
  // the margin holds on a loaded machine.
  fakejellyfin::LiveTvTimer existing;
  existing.programId = m_lateFilmId;
  existing.channelId = m_newsId;
  Server().State().Recordings().AddTimer(existing);
  Server().SetFault("/LiveTv/Timers/Defaults", fakejellyfin::Fault::Slow(std::chrono::milliseconds(4500)));

  const HostRun run = PvrAddon({"add-timer", "1", "late film"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("adding the timer failed after the add-on accepted it: The timer could not be added"),
            std::string::npos)
      << run.err;
}

TEST_F(PvrJobTest, WrongWordsAndUnreachableServersAreExplained) {
  struct Case {
    const char* label;
    std::vector<std::string> words;
    int exitCode;
    const char* message;
  } cases[] = {
      {"unknown task", {"frobnicate"}, 2, "unknown pvr task 'frobnicate'"},
      {"missing words", {"guide", "1"}, 2, "the pvr task takes: guide CHANNEL HOURS"},
      {"bad hours", {"guide", "1", "0"}, 2, "HOURS is a number from 1 to 336"},
      {"unknown channel", {"stream", "99"}, 1, "no channel '99'"},
      {"unknown programme", {"add-timer", "1", "Cooking"}, 1, "no programme 'Cooking' on Demo News"},
      {"unknown timer", {"delete-timer", "999"}, 1, "no timer 999"},
      {"a timer id is a number", {"delete-timer", "first"}, 2, "ID is the number the timers task shows"},
      {"quick connect names no user", {"login", "--quick-connect", "bob"}, 2, "the pvr task takes: login USER"},
      {"quick connect is a login", {"--quick-connect", "channels"}, 2, "--quick-connect is for login"},
  };
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  for (const Case& c : cases) {
    const HostRun run = PvrAddon(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << ": " << run.err;
  }

  // The timers load; the channel names they are shown with do not.
  Server().SetFault("/LiveTv/Channels", fakejellyfin::Fault::Status(500, true));
  HostRun run = PvrAddon({"timers"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("reading the channels failed: server error"), std::string::npos) << run.err;

  Server().ClearFaults();
  Server().SetFault("/System/Ping", fakejellyfin::Fault::Slow(std::chrono::milliseconds(1500)));
  run = PvrAddon({"--timeout", "1", "channels"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no connection to the server at " + Server().BaseUrl() + " within 1 s"), std::string::npos)
      << run.err;

  Server().ClearFaults();
  ASSERT_TRUE(Server().SetDown(true));
  run = PvrAddon({"channels"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the server at " + Server().BaseUrl() + " does not answer"), std::string::npos) << run.err;

  // The address's password is not printed.
  WriteSettings("string jellyfinServerAddress http://demo:PWsecret@127.0.0.1:1\n");
  run = PvrAddon({"channels"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the server at http://127.0.0.1:1 does not answer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("PWsecret"), std::string::npos) << run.err;

  WriteSettings("");
  run = PvrAddon({"channels"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no server address"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tunora::testing
