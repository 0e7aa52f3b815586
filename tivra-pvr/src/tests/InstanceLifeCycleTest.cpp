// The PVR instance from creation to destruction: what the host sees before,
// at and after each connection, and the update thread's reloads, under
// virtual time.
#include <gtest/gtest.h>
#include <mivu/LocalizedStrings.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AddressForms.h"
#include "tests/InstanceTestBed.h"

namespace tunora::testing {
namespace {

using namespace std::chrono_literals;
using jellyfin::testing::kUserName;
using mivu::host::PvrRefresh;

// Puts two channels on the server before an instance exists, so the first load finds them.
class InstanceLifeCycleTest : public InstanceTestBed {
 protected:
  InstanceLifeCycleTest() {
    Server().State().Guide().AddChannel({"", "News 24", "1", ""});
    Server().State().Guide().AddChannel({"", "Sports", "2", ""});
  }

  // Counts requests for the channel list, one per load, so the load made at connection is
  // included: a test that expects one reload looks for 2.
  size_t ChannelLoads() { return CountRequests("GET", "/LiveTv/Channels"); }

  // The threads that sleep on the clock once connected: the ping thread and
  // the update thread.
  static constexpr size_t kSleepers = 2;
};

TEST_F(InstanceLifeCycleTest, LoggedInChannelsAnswerServerErrorsUntilTheFirstLoad) {
  StoreLogin(kUserName);
  // Taken down before the instance is created, so that no load can slip in ahead of the checks.
  ASSERT_TRUE(Server().SetDown(true));
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_UNREACHABLE);

  // Starts at a value no count has, so the 0 expected below must have been written by the call.
  int amount = -1;
  mivu::host::PvrRecordCopies<PVR_CHANNEL> channels;
  mivu::host::PvrRecordCopies<PVR_CHANNEL_GROUP> groups;
  // The lists answer with an error, so that an empty answer is not taken for a server without
  // channels, while the amount and the guide succeed with nothing in them.
  EXPECT_EQ(Client().GetChannels(false, channels), PVR_ERROR_BACKEND);
  EXPECT_EQ(Client().GetChannelGroups(false, groups), PVR_ERROR_BACKEND);
  EXPECT_EQ(Client().GetChannelsAmount(amount), PVR_ERROR_NONE);
  EXPECT_EQ(amount, 0);
  uint64_t total = 0;
  uint64_t used = 0;
  EXPECT_EQ(Client().GetDriveSpace(total, used), PVR_ERROR_UNSUPPORTED);
  mivu::host::PvrRecordCopies<EPG_TAG> tags;
  EXPECT_EQ(Client().GetEPGForChannel(1, 0, 100, tags), PVR_ERROR_NONE);
  EXPECT_TRUE(tags.empty());

  // The first state reaches the host on the thread that created the instance.
  const auto states = Events().ConnectionStates();
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0].state, PVR_CONNECTION_STATE_CONNECTING);
  EXPECT_EQ(states[0].thread, std::this_thread::get_id());
  // From the second state on, the reports come from the connection's own thread; only that one is
  // checked here.
  EXPECT_NE(states[1].thread, std::this_thread::get_id());
}

TEST_F(InstanceLifeCycleTest, WithoutALoginNothingButThePingReachesTheServer) {
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(1);

  mivu::host::PvrRecordCopies<PVR_CHANNEL> channels;
  EXPECT_EQ(Client().GetChannels(false, channels), PVR_ERROR_NONE);
  EXPECT_TRUE(channels.empty());
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "Not logged in, skipping authentication"));
  // No update thread: only the ping thread sleeps, and no reload follows.
  EXPECT_EQ(m_manualClock->TimeToNextDeadline(), 60500ms);
  // Lets one whole ping wait pass, so the loop below also covers what is sent after the connection
  // and not only during it.
  Advance(60500ms, 1);
  for (const auto& request : Server().Requests().All()) EXPECT_EQ(request.path, "/System/Ping");
}

TEST_F(InstanceLifeCycleTest, TheHostHearsOfTheConnectionAfterTheTablesAreLoaded) {
  StoreLogin(jellyfin::testing::kAdminName);  // the server tells storage to administrators
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  // The refresh requests come before the connected state, on the same thread.
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Channels), 1);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::ChannelGroups), 1);

  int amount = 0;
  EXPECT_EQ(Client().GetChannelsAmount(amount), PVR_ERROR_NONE);
  EXPECT_EQ(amount, 2);
  EXPECT_NE(ChannelUid("News 24"), 0u);
  mivu::host::PvrRecordCopies<PVR_CHANNEL> radio;
  EXPECT_EQ(Client().GetChannels(true, radio), PVR_ERROR_NONE);
  EXPECT_TRUE(radio.empty());
  std::string connection;
  EXPECT_EQ(Client().GetConnectionString(connection), PVR_ERROR_NONE);
  EXPECT_EQ(connection, Server().BaseUrl());

  // Drive space in KiB, from the server's recordings library.
  Json::Value libraries = ParseJson(R"([{"Name":"Recordings","Folders":[{"FreeSpace":3072,"UsedSpace":1024}]}])");
  // Set after the connection, so the figures checked below come from a request made by
  // GetDriveSpace and not from the first load.
  Server().State().SetLibraries(libraries);
  uint64_t total = 0;
  uint64_t used = 0;
  EXPECT_EQ(Client().GetDriveSpace(total, used), PVR_ERROR_NONE);
  // Total is free plus used: 3072 + 1024 = 4096 bytes, which is 4 KiB, of which 1024 bytes or 1
  // KiB are used.
  EXPECT_EQ(total, 4u);
  EXPECT_EQ(used, 1u);
}

TEST_F(InstanceLifeCycleTest, ARejectedLoginIsNotifiedOncePerSeriesOfFailures) {
  StoreLogin(kUserName);
  // Replaces the token StoreLogin has just stored, so the instance starts with one the server
  // rejects.
  Host().Settings().Set("jellyfinAccessToken", std::string("0123456789abcdef0123456789abcdef"));
  // Four token checks two seconds apart; `sleepers` sleep meanwhile.
  const auto checkTokenFourTimes = [this](size_t sleepers) {
    // Four checks have three pauses between them, six seconds in all.
    for (int pause = 0; pause < 3; ++pause) Advance(2s, sleepers);
  };
  const std::string message = "The server rejected the stored login, please log in again";

  CreateInstance();
  AwaitSleepers(1);
  checkTokenFourTimes(1);
  // After the fourth rejection the thread goes back to the normal ping wait instead of checking on
  // without end.
  EXPECT_EQ(m_manualClock->TimeToNextDeadline(), 60500ms);
  Advance(60500ms, 1);
  // A second round of four rejections belongs to the same series, so the message count stays at
  // one.
  checkTokenFourTimes(1);
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{message});
  EXPECT_EQ(ChannelLoads(), 0u);

  // A good login ends the series: the next rejection is told again.
  const std::string token = StoreLogin(kUserName);
  // From here two threads sleep, because the accepted login also starts the update thread.
  Advance(60500ms, kSleepers);
  EXPECT_EQ(ChannelLoads(), 1u);
  // The running connection does not check its token again by itself. The server therefore goes
  // down and comes back, and the reconnection meets the revoked token.
  Server().State().RevokeToken(token);
  ASSERT_TRUE(Server().SetDown(true));
  Advance(60500ms, kSleepers);
  ASSERT_TRUE(Server().SetDown(false));
  // While the server is unreachable the wait between pings is shorter, 30.5 seconds instead of
  // 60.5.
  Advance(30500ms, kSleepers);
  checkTokenFourTimes(kSleepers);
  EXPECT_EQ(NotificationMessages(), (std::vector<std::string>{message, message}));
}

TEST_F(InstanceLifeCycleTest, ChannelsReloadEveryHourOfTheSteadyClock) {
  StoreLogin(kUserName);
  // An interval of 0 is raised to one hour; taken literally, a reload would be due at every pass.
  Host().Settings().Set("jellyfinUpdateIntervalHours", 0);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);

  // A jump of the wall clock is no time passing.
  m_manualClock->SetWallTime(m_manualClock->WallTime() + 7 * 86400);
  // The update thread adds the whole step in one pass and stands at 3598 of 3600 seconds, just
  // short of a reload.
  Advance(3598s, kSleepers);
  EXPECT_EQ(ChannelLoads(), 1u);
  // This pass reaches 3600 seconds and marks the reload; the load itself follows after the pause
  // of one second, which the next step lets pass.
  Advance(2s, kSleepers);
  Advance(1s, kSleepers);
  EXPECT_EQ(ChannelLoads(), 2u);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Channels), 2);
}

// An interval of hours too long to count in the clock's units is bounded,
// not wrapped into one that has always passed.
TEST_F(InstanceLifeCycleTest, AnEnormousUpdateIntervalReloadsNoChannels) {
  StoreLogin(kUserName);
  // Three million hours are 1.08e19 nanoseconds, more than the 9.22e18 a signed 64-bit count
  // holds. Wrapped, the period would be negative and have passed at every pass.
  Host().Settings().Set("jellyfinUpdateIntervalHours", 3000000);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);
  // Each round covers a pass of two seconds and the reload pause of one, so a wrongly due reload
  // would show up in the first round.
  for (int pass = 0; pass < 4; ++pass) {
    Advance(2s, kSleepers);
    Advance(1s, kSleepers);
  }
  EXPECT_EQ(ChannelLoads(), 1u);
}

TEST_F(InstanceLifeCycleTest, TimersAndRecordingsArePolledAtTheirIntervalWhileATokenIsStored) {
  StoreLogin(kUserName);
  Host().Settings().Set("timerRecordingPollInterval", 30);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);
  const auto polls = [this] { return CountRequests("GET", "/LiveTv/Timers"); };
  // Taken as a base, since the connection may have asked for timer refreshes of its own; the
  // checks below count from here.
  const int timerRefreshes = Events().RefreshCount(PvrRefresh::Timers);
  EXPECT_EQ(polls(), 1u) << "the connection's reload";

  // Two seconds short of the 30-second interval, so the change made next falls between two polls.
  Advance(28s, kSleepers);
  EXPECT_EQ(polls(), 1u);
  // A change on the server between polls reaches the host.
  Server().State().Recordings().AddTimer({"", Server().State().Guide().Channels()[0].id, "", "", "Manual", "",
                                          m_manualClock->WallTime() + 3600, m_manualClock->WallTime() + 7200});
  Advance(2s, kSleepers);
  EXPECT_EQ(polls(), 2u);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Timers), timerRefreshes + 1);
  // A full interval passes and the poll is made, but Reload reports no change, so no refresh is
  // requested.
  Advance(30s, kSleepers);
  EXPECT_EQ(polls(), 3u);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Timers), timerRefreshes + 1) << "nothing changed";

  // Without a stored token nothing is polled.
  Host().Settings().Set("jellyfinAccessToken", std::string());
  Instance().OnSettingChanged("showNotifications", mivu::addon::CSettingValue("1"));
  // Twice the poll interval. A pass without a token ends before both the polling and the reload,
  // so neither count moves.
  Advance(60s, kSleepers);
  EXPECT_EQ(polls(), 3u);
  EXPECT_EQ(ChannelLoads(), 1u);
}

TEST_F(InstanceLifeCycleTest, SettingChangesWithinOnePassReloadOnce) {
  StoreLogin(kUserName);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);

  // Both changes come before the next pass and set the same flag, so they cost one load between
  // them.
  Instance().OnSettingChanged("maxResolution", mivu::addon::CSettingValue("3"));
  Instance().OnSettingChanged("inputStream", mivu::addon::CSettingValue("1"));
  Advance(2s, kSleepers);
  // The pass has seen the flag but still waits out the pause, in which further changes would join
  // the same reload.
  EXPECT_EQ(ChannelLoads(), 1u);
  Advance(1s, kSleepers);
  EXPECT_EQ(ChannelLoads(), 2u);
  // The flag was cleared before the load, so another pass finds nothing to do.
  Advance(2s, kSleepers);
  EXPECT_EQ(ChannelLoads(), 2u);

  // Keys the add-on writes itself, and buttons not pressed, change nothing.
  for (const char* key : {"jellyfinAccessToken", "isLoggedIn", "sessionItemId", "loginButton", "restartAddon"})
    Instance().OnSettingChanged(key, mivu::addon::CSettingValue("x"));
  // Four seconds cover a pass of two and the pause of one, enough for a reload to show if one of
  // the keys had asked for it.
  Advance(2s, kSleepers);
  Advance(2s, kSleepers);
  EXPECT_EQ(ChannelLoads(), 2u);
  EXPECT_FALSE(Instance().RestartRequested());
}

TEST_F(InstanceLifeCycleTest, EveryReconnectionReplacesTheClientAndReloads) {
  StoreLogin(kUserName);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);
  ASSERT_TRUE(Server().SetDown(true));
  // One ping wait passes and the ping fails, which is how the instance learns that the server is
  // gone.
  Advance(60500ms, kSleepers);
  AwaitConnectionState(PVR_CONNECTION_STATE_UNREACHABLE);
  ASSERT_TRUE(Server().SetDown(false));
  Advance(30500ms, kSleepers);
  // One load for each of the two connections; the request for the server's public information is
  // counted in the same way.
  EXPECT_EQ(ChannelLoads(), 2u);
  EXPECT_EQ(CountRequests("GET", "/System/Info/Public"), 2u);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Channels), 2);
}

TEST_F(InstanceLifeCycleTest, TheHostLearnsWhatTheInstanceIsAndOffers) {
  CreateInstance();
  mivu::host::PvrRecordCopy<PVR_ADDON_CAPABILITIES> capabilities;
  ASSERT_EQ(Client().GetCapabilities(capabilities), PVR_ERROR_NONE);
  const auto& offered = capabilities.Get();
  // Features that must be missing are entered negated, so the loop expects true throughout and
  // names the entry that fails.
  const std::pair<const char*, bool> flags[] = {
      {"guide", offered.supports_epg},
      {"TV", offered.supports_tv},
      {"recordings", offered.supports_recordings},
      {"timers", offered.supports_timers},
      {"channel groups", offered.supports_channel_groups},
      {"play counts", offered.supports_recording_play_count},
      {"resume positions", offered.supports_last_played_position},
      {"commercial breaks", offered.supports_recording_edl},
      {"deletion", offered.supports_recordings_delete},
      {"no radio", !offered.supports_radio},
      {"no rename", !offered.supports_recordings_rename},
      {"no lifetimes", !offered.supports_recordings_lifetime_change},
      {"no descrambling", !offered.supports_descramble_info},
      {"no providers", !offered.supports_providers},
  };
  for (const auto& [what, set] : flags) EXPECT_TRUE(set) << what;

  std::string text;
  EXPECT_EQ(Client().GetBackendName(text), PVR_ERROR_NONE);
  EXPECT_EQ(text, "Tivra PVR");
  EXPECT_EQ(Client().GetBackendVersion(text), PVR_ERROR_NONE);
  EXPECT_EQ(text, "23.0.0");
  // Neither id belongs to a loaded channel, as there is no login: the status does not depend on
  // the channel.
  for (const int channel : {0, 12345}) {
    mivu::host::PvrRecordCopy<PVR_SIGNAL_STATUS> status;
    ASSERT_EQ(Client().GetSignalStatus(channel, status), PVR_ERROR_NONE);
    EXPECT_EQ(mivu::host::PvrText(status->adapter_name), "Tivra Jellyfin PVR");
    EXPECT_EQ(mivu::host::PvrText(status->adapter_status), mivu::addon::GetLocalizedString(186, ""));
  }
}

TEST_F(InstanceLifeCycleTest, WhileTheSystemSleepsTheServerIsNotPinged) {
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(1);
  const auto pings = [this] { return CountRequests("GET", "/System/Ping"); };
  const size_t before = pings();

  EXPECT_EQ(Client().OnSystemSleep(), PVR_ERROR_NONE);
  // With the server down, a ping sent during sleep would show twice, in the count and as a changed
  // connection state.
  ASSERT_TRUE(Server().SetDown(true));
  Advance(60500ms, 1);
  Advance(60500ms, 1);
  EXPECT_EQ(pings(), before);
  EXPECT_EQ(Events().ConnectionStates().back().state, PVR_CONNECTION_STATE_CONNECTED) << "no change told asleep";

  EXPECT_EQ(Client().OnSystemWake(), PVR_ERROR_NONE);
  // Up again before the wait ends, so the first ping after waking succeeds.
  ASSERT_TRUE(Server().SetDown(false));
  Advance(60500ms, 1);
  EXPECT_EQ(pings(), before + 1) << "pinging resumes at the end of the wait under way";
}

// The warning's rule reads the address only; "127.1" names the loopback
// server without being a loopback literal, so it counts as a remote host
// reached over plain HTTP.
TEST_F(InstanceLifeCycleTest, APlainHttpRemoteAddressIsWarnedOfOncePerInstance) {
  const std::string warning =
      "The server is reached over plain HTTP: user names, passwords and tokens travel unencrypted";
  StoreLogin(kUserName);
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  EXPECT_TRUE(NotificationMessages().empty()) << "a loopback server is no remote one";
  DestroyInstance();

  const std::string base = Server().BaseUrl();
  // The last colon is the one before the port, so only the port is kept and the new address leads
  // to the same server.
  Host().Settings().Set("jellyfinServerAddress", "http://127.1" + base.substr(base.rfind(':')));
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  AwaitSleepers(kSleepers);
  // The request count runs on across instances: one load by the first, one by this one.
  EXPECT_EQ(ChannelLoads(), 2u) << "the warning does not stop the connection";
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{warning});
  ASSERT_TRUE(Server().SetDown(true));
  Advance(60500ms, kSleepers);
  ASSERT_TRUE(Server().SetDown(false));
  Advance(30500ms, kSleepers);
  // The third load proves that the reconnection took place, so the single warning is not just a
  // sign that nothing happened.
  EXPECT_EQ(ChannelLoads(), 3u);
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{warning}) << "not again at the reconnection";
}

// The host shows the connection string and the connection states: no
// character of the address's user part is in them, nor in the log; an
// address that cannot work is refused with the reason, and not contacted.
TEST_F(InstanceLifeCycleTest, NoAddressFormShowsItsUserPartInTheConnectionStates) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    Host().Settings().Set("jellyfinServerAddress", std::string(form.address));
    CreateInstance();
    const std::string refusal = std::string("Process - The server address cannot be used: ") + form.problem;
    // An empty raw marks a form whose address can be used. Nothing answers at it, so the instance
    // ends up unreachable; the other forms must be refused.
    if (*form.raw == '\0') {
      AwaitConnectionState(PVR_CONNECTION_STATE_UNREACHABLE);
    } else {
      // Polls the log in real time, for up to 3000 times 10 milliseconds or 30 seconds, and stops
      // as soon as the refusal appears.
      for (int i = 0; i < 3000 && !Logged(ADDON_LOG_ERROR, refusal); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(Logged(ADDON_LOG_ERROR, refusal)) << form.label;
    }
    std::string connection;
    ASSERT_EQ(Client().GetConnectionString(connection), PVR_ERROR_NONE);
    // The base URL, its scheme in lower case: empty for a refused address.
    const std::string shown = *form.raw == '\0' ? "http://127.0.0.1:1" : "";
    EXPECT_EQ(connection, shown) << form.label;
    for (const auto& report : Events().ConnectionStates()) EXPECT_EQ(report.connection, shown) << form.label;
    // Goes through the whole log, at every level, since the user part must not appear even in
    // debug lines.
    for (const auto& line : Host().Log().Lines())
      EXPECT_EQ(line.text.find(form.secret), std::string::npos) << form.label << ": " << line.text;
    // The next form needs an instance of its own that starts with the new address.
    DestroyInstance();
  }
}

}  // namespace
}  // namespace tunora::testing
