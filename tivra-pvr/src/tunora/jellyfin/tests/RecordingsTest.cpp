/*
 * Checks how the recording manager turns the server's recordings and timers into the host's lists,
 * what each reload reports as changed, and how recordings end or are deleted. Helpers put a
 * running recording with its programme and timer, or a finished one, on the fake server, and a
 * reload brings them into the manager. A running recording relies on its timer for channel and
 * programme. Several tests reload twice with a server change in between, because changes and early
 * stops are found by comparing the new list with the one held before. The test moves the wall
 * clock by hand to decide how early a stop was.
 */
#include <gtest/gtest.h>

#include <string>

#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/jellyfin/tests/RecordingManagerTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::LiveTvRecording;
using fakejellyfin::LiveTvTimer;
using mivu::addon::PVRRecording;

// Adds builders for the two kinds of recording to the test bed. The times they take or set are
// relative to kNoon, where the wall clock starts.
class RecordingsTest : public RecordingManagerTestBed {
 protected:
  // A timer of a new programme on channel "One" from `start` to `end`
  // (seconds from kNoon), recording now; returns the recording's id.
  std::string RecordingNow(const std::string& name, std::time_t start, std::time_t end,
                           std::string* programId = nullptr) {
    fakejellyfin::LiveTvProgram program;
    program.channelId = m_channelOne;
    program.name = name;
    program.start = kNoon + start;
    program.end = kNoon + end;
    LiveTvTimer timer;
    // The programme goes into the guide first, because the timer must carry its id. That id is
    // later the one link from the running recording to its guide entry.
    timer.programId = Server().State().Guide().AddProgram(program);
    if (programId != nullptr) *programId = timer.programId;
    timer.channelId = m_channelOne;
    timer.name = name;
    timer.start = program.start;
    timer.end = program.end;
    return ServerRecordings().StartRecording(ServerRecordings().AddTimer(timer), 0);
  }

  // A recording of yesterday noon, 90 minutes long and created one minute after its start, so that
  // it has ended well before the clock's time.
  std::string AddFinished(const std::string& name) {
    LiveTvRecording recording;
    recording.name = name;
    recording.start = kNoon - 86400;
    recording.end = kNoon - 86400 + 5400;
    recording.dateCreated = kNoon - 86400 + 60;
    // The product is 54000000000, beyond a 32-bit int, hence the LL suffix on the first factor.
    recording.runTimeTicks = 5400LL * 10000000;
    return ServerRecordings().AddRecording(recording);
  }

  // Returns a pointer into the given vector, valid as long as that vector lives, or null when the
  // id is not in it. Callers dereference it unchecked, so they pass ids they expect to find.
  static const PVRRecording* Find(const std::vector<PVRRecording>& recordings, const std::string& id) {
    for (const PVRRecording& recording : recordings)
      if (recording.GetRecordingId() == id) return &recording;
    return nullptr;
  }
};

TEST_F(RecordingsTest, ReloadTellsWhatChanged) {
  auto manager = MakeManager();
  // The result is a set of bits: 1 for changed timers, 2 for changed recordings, and 3 for both.
  EXPECT_EQ(manager->Reload(), 3) << "the first reload, even of nothing";
  EXPECT_EQ(manager->Reload(), 0);

  const std::string id = AddFinished("Film");
  EXPECT_EQ(manager->Reload(), 2);
  // Nothing but the user data differs from the last load, and that alone counts as a change of the
  // recordings.
  ServerRecordings().SetUserData(UserId(kUserName), id, {true, 1, 0});
  EXPECT_EQ(manager->Reload(), 2) << "watched on another client";
  ServerRecordings().SetUserData(UserId(kAdminName), id, {true, 1, 0});
  EXPECT_EQ(manager->Reload(), 0) << "another user's data";

  LiveTvTimer timer;
  timer.channelId = m_channelTwo;
  timer.name = "Later";
  // A timer without a recording changes the timer list alone, which gives 1.
  ServerRecordings().AddTimer(timer);
  EXPECT_EQ(manager->Reload(), 1);
  RecordingNow("Now", -600, 3000);
  EXPECT_EQ(manager->Reload(), 3) << "a new recording and its timer's state";

  // Every path now answers 503. Neither list is replaced, so nothing counts as changed and both
  // recordings, "Film" and "Now", stay available.
  Server().SetFault("*", Fault::Status(503, true));
  EXPECT_EQ(manager->Reload(), 0) << "failed loads keep everything";
  EXPECT_EQ(Recordings(*manager).size(), 2u);
}

TEST_F(RecordingsTest, FinishedAndRunningRecordingsAreDescribed) {
  LiveTvRecording film;
  film.name = "Film";
  // The film is given no start or end. Its recording time and its first-aired date both come from
  // this value, and its duration comes from the run time.
  film.dateCreated = 1703451600;  // 2023-12-24T21:00:00Z
  film.runTimeTicks = 7230LL * 10000000;
  film.overview = "A film";
  film.genres = {"Drama", "Crime"};
  film.productionYear = 1999;
  film.indexNumber = 3;
  film.parentIndexNumber = 2;
  film.seriesName = "Films";
  film.imageTag = "img1";
  const std::string filmId = ServerRecordings().AddRecording(film);
  // The position of 9000 seconds lies beyond the 7230-second run time and is passed on uncut. The
  // 2 is not passed on: a played item is expected to show a play count of 1.
  ServerRecordings().SetUserData(UserId(kUserName), filmId, {true, 2, 9000LL * 10000000});
  std::string programId;
  const std::string runningId = RecordingNow("Show", -1800, 1800, &programId);

  auto manager = MakeManager();
  manager->Reload();
  const std::vector<PVRRecording> recordings = Recordings(*manager);
  ASSERT_EQ(recordings.size(), 2u);
  const PVRRecording& finished = *Find(recordings, filmId);
  EXPECT_EQ(finished.GetTitle(), "Film");
  EXPECT_EQ(finished.GetChannelUid(), -1) << "a library item names no channel";
  EXPECT_EQ(finished.GetEPGEventId(), 0u);
  EXPECT_EQ(finished.GetRecordingTime(), 1703451600);
  EXPECT_EQ(finished.GetFirstAired(), "2023-12-24");
  EXPECT_EQ(finished.GetDuration(), 7230);
  EXPECT_EQ(finished.GetPlot(), "A film");
  // Of the two genres, just the first is handed to the host.
  EXPECT_EQ(finished.GetGenreDescription(), "Drama");
  EXPECT_EQ(finished.GetYear(), 1999);
  EXPECT_EQ(finished.GetEpisodeNumber(), 3);
  EXPECT_EQ(finished.GetSeriesNumber(), 2);
  EXPECT_EQ(finished.GetSeriesName(), "Films");
  EXPECT_EQ(finished.GetIconPath(), Server().BaseUrl() + "/Items/" + filmId + "/Images/Primary?tag=img1");
  EXPECT_EQ(finished.GetPlayCount(), 1);
  EXPECT_EQ(finished.GetLastPlayedPosition(), 9000);
  EXPECT_EQ(finished.GetFlags(), 0u);

  const PVRRecording& running = *Find(recordings, runningId);
  EXPECT_EQ(running.GetFlags(), PVR_RECORDING_FLAG_IS_IN_PROGRESS);
  EXPECT_EQ(running.GetChannelUid(), ChannelUid("One")) << "the server names no channel: its timer does";
  EXPECT_EQ(running.GetChannelName(), "");
  EXPECT_EQ(running.GetEPGEventId(), static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid(programId)))
      << "the server names no programme: its timer does";
  EXPECT_EQ(running.GetRecordingTime(), kNoon - 1800);
  // Taken from the scheduled span, from 1800 seconds before kNoon to 1800 after, as the recording
  // is still being written.
  EXPECT_EQ(running.GetDuration(), 3600);
  EXPECT_EQ(running.GetPlayCount(), -1) << "the server sends no user data while it records";
  // A recording is matched by guide event and channel together. The same event on channel "Two"
  // does not match, and a uid of -1 is no wildcard.
  EXPECT_TRUE(manager->HasRecordingForEpg(running.GetEPGEventId(), ChannelUid("One")));
  EXPECT_FALSE(manager->HasRecordingForEpg(running.GetEPGEventId(), ChannelUid("Two")));
  EXPECT_EQ(manager->GetRecordingIdForEpg(running.GetEPGEventId(), ChannelUid("One")), runningId);
  EXPECT_EQ(manager->GetRecordingIdForEpg(running.GetEPGEventId(), -1), "");
  EXPECT_EQ(Timers(*manager).at(0).GetState(), timer_format::kStateRecording);
  const auto request = Server().Requests().Matching("GET", "/LiveTv/Recordings").back();
  EXPECT_NE(request.rawQuery.find("Fields=Overview,ChannelInfo,ProgramId,DateCreated,Genres"), std::string::npos);
}

TEST_F(RecordingsTest, ARunningEpisodeWithoutAChannelTakesItsTimersChannel) {
  fakejellyfin::LiveTvProgram episode;
  // Channel "Two" is used so that a manager which simply took the first channel would be noticed.
  episode.channelId = m_channelTwo;
  episode.name = "Serial";
  episode.episodeTitle = "The Return";
  episode.start = kNoon - 600;
  episode.end = kNoon + 3000;
  LiveTvTimer timer;
  timer.programId = Server().State().Guide().AddProgram(episode);
  timer.channelId = m_channelTwo;
  timer.name = episode.name;
  // The timer carries series name and episode title separately, and the running recording must
  // show them the same way, as title and episode name.
  timer.episodeTitle = episode.episodeTitle;
  timer.start = episode.start;
  timer.end = episode.end;
  const std::string runningId = ServerRecordings().StartRecording(ServerRecordings().AddTimer(timer), 0);

  auto manager = MakeManager();
  manager->Reload();
  const std::vector<PVRRecording> recordings = Recordings(*manager);
  ASSERT_EQ(recordings.size(), 1u);
  const PVRRecording& running = recordings[0];
  EXPECT_EQ(running.GetRecordingId(), runningId);
  EXPECT_EQ(running.GetTitle(), "Serial") << "named by its series";
  EXPECT_EQ(running.GetEpisodeName(), "The Return");
  EXPECT_EQ(running.GetChannelUid(), ChannelUid("Two"));
  EXPECT_EQ(running.GetEPGEventId(), static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid(timer.programId)));
  EXPECT_TRUE(manager->HasRecordingForEpg(running.GetEPGEventId(), ChannelUid("Two")));
  EXPECT_EQ(Timers(*manager).at(0).GetState(), timer_format::kStateRecording) << "its recording was found";
}

// Answers a real server would not send, read the lenient way.
TEST_F(RecordingsTest, OddRecordingMembersAreReadLeniently) {
  // Most members here have the wrong type or form. A text channel id "null" means no channel, and
  // a null index, a fractional run time and a position sent as a string each read as 0. Items with
  // an id already seen are dropped.
  Server().SetFault("/LiveTv/Recordings", Fault::Body(200, R"({"Items":[
    {"Id":"r1","Name":"first","ProgramId":"prog-9","ChannelId":"null","StartDate":"2024-01-02",
     "IndexNumber":null,"RunTimeTicks":10000000000.5,"UserData":{"PlaybackPositionTicks":"12"}},
    {"Id":"r1","Name":"second"},
    {"Id":"r2","Name":"dated","DateCreated":"2024-01-02T03:04:05.1234567Z","EndDate":"2024-01-02T04:00:00Z",
     "Genres":[],"ImageTags":"none","SeriesName":""}]})"));
  auto manager = MakeManager();
  ASSERT_EQ(manager->LoadRecordings(), PVR_ERROR_NONE);
  const std::vector<PVRRecording> recordings = Recordings(*manager);
  ASSERT_EQ(recordings.size(), 2u) << "the first of two items with one id";
  const PVRRecording& first = recordings[0];
  EXPECT_EQ(first.GetTitle(), "first");
  EXPECT_EQ(first.GetEPGEventId(), static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid("prog-9")));
  EXPECT_EQ(first.GetChannelUid(), -1);
  EXPECT_EQ(first.GetRecordingTime(), 0) << "a date without a time of day";
  EXPECT_EQ(first.GetFirstAired(), "2024-01-02");
  EXPECT_EQ(first.GetEpisodeNumber(), 0);
  EXPECT_EQ(first.GetDuration(), 0);
  // User data without a played mark gives 0. A recording that comes with no user data at all gets
  // -1, as the running one above does.
  EXPECT_EQ(first.GetPlayCount(), 0);
  EXPECT_EQ(first.GetLastPlayedPosition(), 0);
  const PVRRecording& dated = recordings[1];
  // The seven-digit fraction is cut off: this is 03:04:05 UTC on that day, 11045 seconds after
  // midnight.
  EXPECT_EQ(dated.GetRecordingTime(), 1704164645);
  EXPECT_EQ(dated.GetDuration(), -1) << "an end without a start is no duration";
  EXPECT_EQ(dated.GetIconPath(), "");
  EXPECT_EQ(dated.GetSeriesName(), "");

  // An id that is an array cannot be read leniently. It fails the whole load, including the good
  // item before it.
  Server().SetFault("/LiveTv/Recordings", Fault::Body(200, R"({"Items":[{"Id":"r3","Name":"ok"},{"Id":["x"]}]})"));
  EXPECT_EQ(manager->LoadRecordings(), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "LoadRecordings - Exception parsing recording data: "));
  // An answer without "Items" is a failure and not an empty list; otherwise it would wipe the
  // recordings held so far.
  Server().SetFault("/LiveTv/Recordings", Fault::Body(200, R"({"TotalRecordCount":0})"));
  EXPECT_EQ(manager->LoadRecordings(), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadRecordingsInternal - Failed to load recordings, keeping previous data"));
}

TEST_F(RecordingsTest, ATimerRecordingWithoutItsRecordingIsScheduled) {
  LiveTvTimer timer;
  timer.channelId = m_channelOne;
  timer.programId = AddProgram("One", "Ghost", 0);
  timer.name = "Ghost";
  timer.status = "InProgress";
  ServerRecordings().AddTimer(timer);
  auto manager = MakeManager();
  // Loading the timers alone takes the server's status at its word. The full reload then compares
  // them with the recordings, finds none for this timer and sets it back to scheduled.
  manager->LoadTimers();
  EXPECT_EQ(Timers(*manager).at(0).GetState(), timer_format::kStateRecording);
  manager->Reload();
  EXPECT_EQ(Timers(*manager).at(0).GetState(), timer_format::kStateScheduled);
}

// How a recording that was being written ends, and what the user is told.
TEST_F(RecordingsTest, EarlyStopsAreReportedUnlessTheUserStoppedThem) {
  // A stop is reported when more than 120 seconds were left, unless the user deleted the timer at
  // most 300 seconds before the reload that notices it. The pairs 120/121 and 300/301 sit on
  // either side of these limits.
  const struct {
    const char* label;
    int64_t secondsBeforeEnd;  // when the recording stops
    bool timerDeleted;         // by the user, through the manager
    int64_t checkedAfter;      // seconds between the stop and the reload
    bool reported;
  } cases[] = {
      {"121 s early", 121, false, 0, true},
      {"120 s early", 120, false, 0, false},
      {"timer deleted", 1800, true, 0, false},
      {"timer deleted 300 s before", 1800, true, 300, false},
      {"timer deleted 301 s before", 1800, true, 301, true},
  };
  for (const auto& c : cases) {
    // The previous case moved the clock forward, and the recording below has to be under way
    // again.
    m_wallClock->SetWallTime(kNoon);
    const std::string name = std::string("Show ") + c.label;
    const std::string id = RecordingNow(name, -1800, 3600);
    auto manager = MakeManager();
    manager->Reload();
    // Messages pile up over the cases, so each one is judged by how many were added since this
    // point.
    const size_t notices = NotificationMessages().size();

    // The moment of the stop. With 1800 seconds left and a check 300 seconds later, the timer is
    // deleted at kNoon + 1500 and the reload runs at kNoon + 1800.
    m_wallClock->SetWallTime(kNoon + 3600 - c.secondsBeforeEnd - c.checkedAfter);
    if (c.timerDeleted) {
      for (const auto& timer : Timers(*manager)) {
        // Timers of earlier cases may still be listed, so the one to delete is picked by its
        // title.
        if (timer.GetTitle() != name) continue;
        EXPECT_EQ(manager->DeleteTimer(timer, false), PVR_ERROR_NONE);
      }
    } else {
      ASSERT_TRUE(ServerRecordings().FinishRecording(id));
    }
    m_wallClock->SetWallTime(kNoon + 3600 - c.secondsBeforeEnd);
    // The recording has ended and its timer has changed with it, so both bits are set.
    EXPECT_EQ(manager->Reload(), 3) << c.label;
    const std::vector<std::string> messages = NotificationMessages();
    if (c.reported) {
      ASSERT_EQ(messages.size(), notices + 1) << c.label;
      EXPECT_EQ(messages.back(), "Recording stopped early: " + name) << c.label;
      EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadRecordingsInternal - Recording '" + name + "' stopped " +
                                                std::to_string(c.secondsBeforeEnd / 60) + " min before its scheduled end"));
    } else {
      EXPECT_EQ(messages.size(), notices) << c.label;
    }
    // Removes the finished recording so that it does not carry over into the next case.
    ServerRecordings().RemoveRecording(id);
  }
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "Recording 'Show timer deleted' stopped on user request, not reporting"));
}

TEST_F(RecordingsTest, ARecordingThatFinishesWhileWatchedIsReported) {
  const std::string watched = RecordingNow("Watched", -3600, 0);
  const std::string other = RecordingNow("Other", -3600, 0);
  auto manager = MakeManager();
  manager->Reload();
  std::vector<mivu::addon::PVRStreamProperty> properties;
  // Asking for the stream properties is what marks a recording as being watched; "Other" is not
  // asked for and ends without a message. The temporary list lives until the call returns, so the
  // pointer from Find stays valid.
  ASSERT_EQ(manager->GetRecordingStreamProperties(*Find(Recordings(*manager), watched), properties), PVR_ERROR_NONE);

  // Five seconds past the scheduled end, so neither recording counts as stopped early.
  m_wallClock->SetWallTime(kNoon + 5);
  ASSERT_TRUE(ServerRecordings().FinishRecording(watched));
  ASSERT_TRUE(ServerRecordings().FinishRecording(other));
  manager->Reload();
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Recording finished while you were watching: Watched"});
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "LoadRecordingsInternal - Recording 'Watched' finished while being watched"));
}

TEST_F(RecordingsTest, AFailedLoadKeepsTheEndCheckForTheNextOne) {
  const std::string id = RecordingNow("Show", -1800, 3600);
  auto manager = MakeManager();
  manager->Reload();
  ASSERT_TRUE(ServerRecordings().FinishRecording(id));
  // The recording has ended, but this reload cannot see it. The failed load must leave the old
  // list in place, or the next one would have nothing to compare with.
  Server().SetFault("/LiveTv/Recordings", Fault::Status(500, true));
  manager->Reload();
  Server().ClearFaults();
  // Switched off after the manager was built. The setting silences the message to the user, while
  // the log still gets its warning.
  Host().Settings().Set("showNotifications", false);
  manager->Reload();
  // The clock has stayed at kNoon and the end was due at kNoon + 3600, which makes 60 minutes.
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "Recording 'Show' stopped 60 min before its scheduled end"));
  EXPECT_TRUE(NotificationMessages().empty()) << "notifications are off";
}

TEST_F(RecordingsTest, DeletionFallsBackToTheLiveTvRecording) {
  const std::string film = AddFinished("Film");
  const std::string running = RecordingNow("Show", -1800, 3600);
  auto manager = MakeManager();
  manager->Reload();
  // A copy taken before any deletion, so the running recording can still be looked up after the
  // first deletion has reloaded the manager.
  const std::vector<PVRRecording> recordings = Recordings(*manager);

  // The plain user may not delete library items, so the first request is refused and logged as an
  // error. The second, for the live-TV recording, succeeds and decides the result.
  EXPECT_EQ(manager->DeleteRecording(*Find(recordings, film)), PVR_ERROR_NONE);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "DeleteRecording - The server refused to delete library item " + film));
  EXPECT_EQ(CountRequests("DELETE", "/Items/" + film), 1u);
  EXPECT_EQ(CountRequests("DELETE", "/LiveTv/Recordings/" + film), 1u);
  EXPECT_EQ(Recordings(*manager).size(), 1u) << "reloaded";

  // Deleting a running recording stops it; the user is not told it stopped early.
  EXPECT_EQ(manager->DeleteRecording(*Find(recordings, running)), PVR_ERROR_NONE);
  EXPECT_TRUE(Recordings(*manager).empty());
  EXPECT_TRUE(NotificationMessages().empty());

  const std::string other = AddFinished("Other");
  manager->Reload();
  // Now both paths fail, and the deletion as a whole reports a backend error.
  Server().SetFault("/Items/" + other, Fault::Status(500, true));
  Server().SetFault("/LiveTv/Recordings/" + other, Fault::Status(500, true));
  const size_t reloads = CountRequests("GET", "/LiveTv/Recordings");
  EXPECT_EQ(manager->DeleteRecording(*Find(Recordings(*manager), other)), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "DeleteRecording - The server refused to delete live-TV recording " + other +
                                          " as well"));
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Recordings"), reloads) << "no reload after a failure";
}

TEST_F(RecordingsTest, AnAdministratorDeletesTheLibraryItem) {
  // The order matters: the settings read the stored login, the client is built on those settings,
  // and the manager comes last.
  StoreLogin(kAdminName);
  m_settings = MakeSettings();
  m_client = std::make_shared<JellyfinClient>(m_settings, m_clock);
  const std::string film = AddFinished("Film");
  auto manager = MakeManager();
  manager->Reload();
  EXPECT_EQ(manager->DeleteRecording(Recordings(*manager).at(0)), PVR_ERROR_NONE);
  EXPECT_EQ(CountRequests("DELETE", "/LiveTv/Recordings/" + film), 0u);
  // Logged also matches part of a message, so the bare method name rules out both of the refusals
  // seen in the test above.
  EXPECT_FALSE(Logged(ADDON_LOG_ERROR, "DeleteRecording"));
}

}  // namespace
}  // namespace tunora::jellyfin::testing
