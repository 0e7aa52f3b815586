// Adding and deleting timers through the PVR instance: the host's call
// waits at most 3 seconds (virtual time), late failures are told, and the
// refreshes follow on the operation's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "tests/InstanceTestBed.h"

namespace tunora::testing {
namespace {

using namespace std::chrono_literals;
using jellyfin::testing::kUserName;
using mivu::host::PvrRefresh;

constexpr uint32_t kGuideEntryTimer = 1;
// The ping thread and the update thread.
constexpr size_t kSleepers = 2;
// Long enough (in real time) for the host's call to give up first.
constexpr std::chrono::milliseconds kSlowAnswer{500};

class InstanceTimersTest : public InstanceTestBed {
 protected:
  InstanceTimersTest() {
    const std::time_t now = m_manualClock->WallTime();
    auto& guide = Server().State().Guide();
    const std::string news = guide.AddChannel({"", "News 24", "1", ""});
    guide.AddProgram({"", news, "Running Show", now - 600, now + 3000, "", "", {}, {}, {}, {}, false, ""});
    guide.AddProgram({"", news, "Later Show", now + 3600, now + 7200, "", "", {}, {}, {}, {}, false, ""});
    StoreLogin(kUserName);
    CreateInstance();
    AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
    AwaitSleepers(kSleepers);
    // The connection's first reload asked for one refresh of each already.
    for (const PvrRefresh what : {PvrRefresh::Timers, PvrRefresh::Recordings, PvrRefresh::Epg})
      m_before[static_cast<int>(what)] = Events().RefreshCount(what);
  }

  // Refresh requests since the connection.
  int Refreshes(PvrRefresh what) { return Events().RefreshCount(what) - m_before[static_cast<int>(what)]; }

  // A guide-entry timer for the programme of that title, as the host
  // makes it from the guide.
  PVR_TIMER TimerFor(const std::string& title) {
    const unsigned channel = ChannelUid("News 24");
    mivu::host::PvrRecordCopies<EPG_TAG> tags;
    EXPECT_EQ(Client().GetEPGForChannel(static_cast<int>(channel), m_manualClock->WallTime() - 86400,
                                        m_manualClock->WallTime() + 86400, tags),
              PVR_ERROR_NONE);
    PVR_TIMER timer{};
    timer.client_channel_uid = static_cast<int32_t>(channel);
    timer.timer_type = kGuideEntryTimer;
    for (const auto& tag : tags) {
      if (mivu::host::PvrText(tag->title) != title) continue;
      timer.epg_uid = tag->unique_broadcast_id;
      timer.start_time = tag->start_time;
      timer.end_time = tag->end_time;
    }
    EXPECT_NE(timer.epg_uid, 0u) << title;
    return timer;
  }

  // Blocks (real time) until the host was asked that often to refresh.
  void AwaitRefreshes(PvrRefresh what, int count) {
    for (int i = 0; i < 30000 && Refreshes(what) < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Refreshes(what), count);
  }

  // Adds the timer while the server is slow: the host's call gives up once
  // the clock has moved 3 seconds.
  PVR_ERROR AddTimerGivingUp(const PVR_TIMER& timer) {
    auto added = std::async(std::launch::async, [&] { return Client().AddTimer(timer); });
    AwaitSleepers(kSleepers + 1);
    m_manualClock->Advance(3s);
    return added.get();
  }

  int m_before[5] = {};

  size_t LateFailureLines() {
    size_t count = 0;
    for (const auto& line : Host().Log().Lines())
      if (line.level == ADDON_LOG_ERROR && line.text.find("failed after the host was told it succeeded") != std::string::npos)
        ++count;
    return count;
  }
};

TEST_F(InstanceTimersTest, AQuickAnswerIsReturnedAndFollowedByOneRoundOfRefreshes) {
  const PVR_TIMER timer = TimerFor("Later Show");
  EXPECT_EQ(Client().AddTimer(timer), PVR_ERROR_NONE);
  AwaitRefreshes(PvrRefresh::Timers, 1);
  AwaitRefreshes(PvrRefresh::Epg, 1);
  EXPECT_EQ(Refreshes(PvrRefresh::Recordings), 1);
  EXPECT_EQ(Events().EpgRefreshChannels(), std::vector<uint32_t>{ChannelUid("News 24")});
  ASSERT_EQ(Server().State().Recordings().Timers().size(), 1u);

  // The host now lists the server's timer, and deleting it refreshes once.
  mivu::host::PvrRecordCopies<PVR_TIMER> timers;
  ASSERT_EQ(Client().GetTimers(timers), PVR_ERROR_NONE);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(Client().DeleteTimer(timers[0].Get(), false), PVR_ERROR_NONE);
  AwaitRefreshes(PvrRefresh::Timers, 2);
  AwaitRefreshes(PvrRefresh::Epg, 2);
  EXPECT_TRUE(Server().State().Recordings().Timers().empty());
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Timers"), 3u) << "one reload at connection, one per change";
}

TEST_F(InstanceTimersTest, AQuickRefusalIsReturnedAsItIsWithoutNotification) {
  Server().SetFault("/LiveTv/Timers", fakejellyfin::Fault::Status(500, true));
  EXPECT_EQ(Client().AddTimer(TimerFor("Later Show")), PVR_ERROR_BACKEND);
  EXPECT_TRUE(NotificationMessages().empty());
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 0);
}

TEST_F(InstanceTimersTest, ASlowServerGetsSuccessAfterThreeSecondsAndALateFailureIsTold) {
  for (const bool notifications : {true, false}) {
    SCOPED_TRACE(notifications ? "notifications on" : "notifications off");
    Host().Settings().Set("showNotifications", notifications);
    const size_t notificationsBefore = NotificationMessages().size();
    const size_t errorsBefore = LateFailureLines();
    Server().SetFault("/LiveTv/Timers/Defaults", fakejellyfin::Fault::Slow(kSlowAnswer));
    Server().SetFault("/LiveTv/Timers", fakejellyfin::Fault::Status(500, true));
    EXPECT_EQ(AddTimerGivingUp(TimerFor("Later Show")), PVR_ERROR_NONE) << "the host is told of success";
    // Logged at error level whatever the notification setting says; the
    // notification follows the log line, so both are awaited.
    const size_t notificationsExpected = notificationsBefore + (notifications ? 1 : 0);
    for (int i = 0; i < 30000 && (LateFailureLines() == errorsBefore ||
                                  NotificationMessages().size() < notificationsExpected);
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(LateFailureLines(), errorsBefore + 1);
    ASSERT_EQ(NotificationMessages().size(), notificationsExpected);
    if (notifications) {
      EXPECT_EQ(NotificationMessages().back(), "The timer could not be added");
    }
    EXPECT_EQ(Refreshes(PvrRefresh::Timers), 0) << "no refresh after a failure";
    Server().ClearFaults();
    AwaitSleepers(kSleepers);
  }
}

TEST_F(InstanceTimersTest, ALateSuccessStillRefreshes) {
  Server().SetFault("/LiveTv/Timers/Defaults", fakejellyfin::Fault::Slow(kSlowAnswer));
  EXPECT_EQ(AddTimerGivingUp(TimerFor("Later Show")), PVR_ERROR_NONE);
  AwaitRefreshes(PvrRefresh::Timers, 1);
  EXPECT_EQ(Server().State().Recordings().Timers().size(), 1u);
  EXPECT_TRUE(NotificationMessages().empty());
}

TEST_F(InstanceTimersTest, ATimerOfARunningProgrammePollsUntilItsRecordingExists) {
  const PVR_TIMER timer = TimerFor("Running Show");
  EXPECT_EQ(Client().AddTimer(timer), PVR_ERROR_NONE);
  // The follow-up checks, finds no recording and waits two seconds.
  AwaitRefreshes(PvrRefresh::Timers, 1);
  AwaitSleepers(kSleepers + 1);
  Advance(2s, kSleepers + 1);
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 2);

  ASSERT_EQ(Server().State().Recordings().Timers().size(), 1u);
  EXPECT_FALSE(Server().State().Recordings().StartRecording(Server().State().Recordings().Timers()[0].id, 10).empty());
  Advance(2s, kSleepers);
  AwaitRefreshes(PvrRefresh::Timers, 3);
  // Stopped once the recording was there: later time wakes nothing.
  Advance(2s, kSleepers);
  Advance(2s, kSleepers);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 3);
}

TEST_F(InstanceTimersTest, ATimerOfARunningProgrammePollsFiveTimesAtMost) {
  EXPECT_EQ(Client().AddTimer(TimerFor("Running Show")), PVR_ERROR_NONE);
  AwaitRefreshes(PvrRefresh::Timers, 1);
  for (int poll = 1; poll < 5; ++poll) {
    AwaitSleepers(kSleepers + 1);
    Advance(2s, kSleepers + 1);
  }
  Advance(2s, kSleepers);
  AwaitRefreshes(PvrRefresh::Timers, 6);
  Advance(2s, kSleepers);
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 6);
}

TEST_F(InstanceTimersTest, DestructionEndsAPollingFollowUpAtOnce) {
  EXPECT_EQ(Client().AddTimer(TimerFor("Running Show")), PVR_ERROR_NONE);
  AwaitSleepers(kSleepers + 1);
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 1);
  const size_t polls = CountRequests("GET", "/LiveTv/Timers");

  // Virtual time stands still: only the destruction can end the follow-up's
  // wait, and it must do so at once (the bound is real time that only a
  // destruction waiting for the clock reaches).
  auto destroyed = std::async(std::launch::async, [this] { DestroyInstance(); });
  const bool endedAtOnce = destroyed.wait_for(30s) == std::future_status::ready;
  // A follow-up that still waits gets its polls' time, so the test ends.
  for (int poll = 0; poll < 5 && destroyed.wait_for(100ms) != std::future_status::ready; ++poll)
    m_manualClock->Advance(2s);
  destroyed.wait();
  EXPECT_TRUE(endedAtOnce) << "the destruction waited for the follow-up's polls";
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Timers"), polls) << "no poll after the destruction began";
}

TEST_F(InstanceTimersTest, EditsAreRefusedAsTheServerCannotMakeThem) {
  EXPECT_EQ(Client().UpdateTimer(TimerFor("Later Show")), PVR_ERROR_REFUSED);
  EXPECT_EQ(Refreshes(PvrRefresh::Timers), 0);
}

}  // namespace
}  // namespace tunora::testing
