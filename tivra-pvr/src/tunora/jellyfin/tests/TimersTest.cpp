/*
 * Checks how JellyfinRecordingManager turns a fake Jellyfin server's timers into host PVRTimer
 * objects, and the host's add, update and delete calls into requests. A test typically seeds the
 * server, makes a manager, loads or adds timers, and then compares the resulting list, the
 * recorded requests, the server's own state or the log. Faults set on the server stand in for
 * failed or malformed answers. Order matters: seeding comes before the load that should see it,
 * and a timer has to be loaded before it can be deleted, since deletion looks it up in the
 * manager's list.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include <map>
#include <string>

#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/jellyfin/tests/RecordingManagerTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::LiveTvSeriesTimer;
using fakejellyfin::LiveTvTimer;
using mivu::addon::PVRTimer;

class TimersTest : public RecordingManagerTestBed {
 protected:
  // Lets a test find a timer without depending on list order. emplace() keeps the first of two
  // timers with the same title, so tests that use this give each timer its own; at() throws on a
  // missing title and so fails the test.
  std::map<std::string, PVRTimer> TimersByTitle(const JellyfinRecordingManager& manager) {
    std::map<std::string, PVRTimer> byTitle;
    for (const PVRTimer& timer : Timers(manager)) byTitle.emplace(timer.GetTitle(), timer);
    return byTitle;
  }

  // The body of the last POST to `path`, parsed.
  Json::Value LastBody(const std::string& path) {
    // Takes the newest POST, because a test may create several timers through one endpoint.
    // Without a POST the result stays a null value, whose members read as an empty string, 0 or
    // false.
    const auto requests = Server().Requests().Matching("POST", path);
    Json::Value body;
    if (requests.empty()) return body;
    Json::Reader().parse(requests.back().body, body);
    return body;
  }

  static PVRTimer Timer(uint32_t type, int channelUid, int64_t start, int64_t end, const std::string& title) {
    PVRTimer timer;
    timer.SetTimerType(type);
    timer.SetClientChannelUid(channelUid);
    timer.SetStartTime(start);
    timer.SetEndTime(end);
    timer.SetTitle(title);
    return timer;
  }
};

TEST_F(TimersTest, TimerTypesCarryTheirAttributeMasks) {
  auto manager = MakeManager();
  std::vector<mivu::addon::PVRTimerType> types;
  EXPECT_EQ(manager->GetTimerTypes(types), PVR_ERROR_NONE);
  const struct {
    uint32_t id;
    uint64_t attributes;
    const char* description;
  } expected[] = {
      {4, 0x30020061, "Manual one-shot timer"},
      {1, 0x30220060, "One-shot timer for a programme"},
      {2, 0x0402006C, "Timer of a series"},
      {3, 0x01800C22, "Series timer"},
  };
  ASSERT_EQ(types.size(), 4u);
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(types[i].GetId(), expected[i].id);
    EXPECT_EQ(types[i].GetAttributes(), expected[i].attributes) << expected[i].id;
    EXPECT_EQ(types[i].GetDescription(), expected[i].description);
  }
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "GetTimerTypes - Registered 4 timer types"));
}

TEST_F(TimersTest, ServerStatusesBecomeTimerStates) {
  // Matching is exact, including case: InProgress gives 2, while inprogress gives 0 like the
  // unknown word Recording. Both spellings of the cancelled status give 5.
  const std::pair<const char*, uint32_t> cases[] = {
      {"New", 1},       {"Scheduled", 1},    {"InProgress", 2},      {"Completed", 3}, {"Cancelled", 5},
      {"Canceled", 5},  {"ConflictedOk", 6}, {"ConflictedNotOk", 7}, {"Error", 8},     {"inprogress", 0},
      {"Recording", 0},
  };
  for (const auto& [status, state] : cases) {
    LiveTvTimer timer;
    timer.channelId = m_channelOne;
    timer.name = status;
    timer.status = status;
    ServerRecordings().AddTimer(timer);
  }
  auto manager = MakeManager();
  EXPECT_EQ(manager->LoadTimers(), PVR_ERROR_NONE);
  const auto timers = TimersByTitle(*manager);
  for (const auto& [status, state] : cases) EXPECT_EQ(timers.at(status).GetState(), state) << status;
}

TEST_F(TimersTest, LoadedTimersDescribeTheServersTimers) {
  const std::string programId = AddProgram("One", "Show", 3600);
  LiveTvTimer timer;
  timer.channelId = m_channelOne;
  timer.programId = programId;
  timer.name = "Show";
  timer.overview = "Tonight's show";
  timer.start = kNoon + 3600;
  timer.end = kNoon + 7200;
  // Paddings are seconds on the server and whole minutes in the host, with the rest dropped: 120
  // becomes 2, and 330, five and a half minutes, becomes 5.
  timer.prePaddingSeconds = 120;
  timer.postPaddingSeconds = 330;
  timer.seriesTimerId = "0123456789abcdef0123456789abcdef";
  ServerRecordings().AddTimer(timer);
  // The same timer goes in again under another name and without a series id, so the series id
  // alone decides between type 2 for the first and type 1 for this one.
  timer.name = "Alone";
  timer.seriesTimerId.clear();
  ServerRecordings().AddTimer(timer);

  auto manager = MakeManager();
  ASSERT_EQ(manager->LoadTimers(), PVR_ERROR_NONE);
  const auto timers = TimersByTitle(*manager);
  const PVRTimer& child = timers.at("Show");
  EXPECT_EQ(child.GetTimerType(), 2u);
  // The parent index is the uid generated from the series timer's id, so a child can point at its
  // series although no series timer has been loaded here.
  EXPECT_EQ(child.GetParentClientIndex(),
            static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid("0123456789abcdef0123456789abcdef")));
  EXPECT_EQ(child.GetClientChannelUid(), ChannelUid("One")) << "the channel table's id, computed again";
  EXPECT_EQ(child.GetEPGUid(), static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid(programId)));
  EXPECT_EQ(child.GetStartTime(), kNoon + 3600);
  EXPECT_EQ(child.GetEndTime(), kNoon + 7200);
  EXPECT_EQ(child.GetMarginStart(), 2u);
  EXPECT_EQ(child.GetMarginEnd(), 5u);
  EXPECT_EQ(child.GetSummary(), "Tonight's show");
  EXPECT_EQ(child.GetState(), 1u);
  EXPECT_EQ(timers.at("Alone").GetTimerType(), 1u) << "a real server sends no IsManual";
  EXPECT_EQ(manager->GetTimersAmount(), 2);

  Server().SetFault("/LiveTv/Timers", Fault::Status(503, true));
  EXPECT_EQ(manager->LoadTimers(), PVR_ERROR_BACKEND);
  EXPECT_EQ(Timers(*manager).size(), 2u) << "a failed load keeps the list";
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadTimersInternal - Failed to load timers, keeping previous data"));
}

// Answers a real server would not send, read the lenient way.
TEST_F(TimersTest, OddTimerMembersAreReadLeniently) {
  // As an integer, 90 gives 1 minute, while 90.5, the string "90" and -60 all give 0. A missing
  // status counts as state 1, unlike an unknown status text, which gives 0. IsManual selects type
  // 4, and a channel that is null or 32 zeros gives uid -1.
  Server().SetFault("/LiveTv/Timers", Fault::Body(200, R"({"Items":[
    {"Id":"a","Name":"no status","PrePaddingSeconds":90,"PostPaddingSeconds":90.5,"IsManual":true},
    {"Id":"b","Name":"odd paddings","PrePaddingSeconds":"90","PostPaddingSeconds":-60,"ChannelId":null},
    {"Id":"c","Name":"no channel","ChannelId":"00000000000000000000000000000000","Status":"Error"}]})"));
  auto manager = MakeManager();
  ASSERT_EQ(manager->LoadTimers(), PVR_ERROR_NONE);
  const auto timers = TimersByTitle(*manager);
  EXPECT_EQ(timers.at("no status").GetState(), 1u);
  EXPECT_EQ(timers.at("no status").GetTimerType(), 4u);
  EXPECT_EQ(timers.at("no status").GetMarginStart(), 1u);
  EXPECT_EQ(timers.at("no status").GetMarginEnd(), 0u);
  EXPECT_EQ(timers.at("odd paddings").GetMarginStart(), 0u);
  EXPECT_EQ(timers.at("odd paddings").GetMarginEnd(), 0u);
  EXPECT_EQ(timers.at("odd paddings").GetClientChannelUid(), -1);
  EXPECT_EQ(timers.at("no channel").GetClientChannelUid(), -1);

  // Leniency ends at the structure. An object in place of the name raises an exception during
  // parsing, which LoadTimers() logs and returns as a backend error. Items given as an object
  // instead of an array fails the load as well.
  Server().SetFault("/LiveTv/Timers", Fault::Body(200, R"({"Items":[{"Id":"d","Name":{"a":1}}]})"));
  EXPECT_EQ(manager->LoadTimers(), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "LoadTimers - Exception parsing timer data: "));
  Server().SetFault("/LiveTv/Timers", Fault::Body(200, R"({"Items":{"Id":"e"}})"));
  EXPECT_EQ(manager->LoadTimers(), PVR_ERROR_BACKEND);
}

TEST_F(TimersTest, SeriesTimersWithAndWithoutAnyChannel) {
  LiveTvSeriesTimer series;
  series.channelId = m_channelOne;
  series.name = "Anywhere";
  // This takes precedence over the channel set above, so the loaded timer has channel uid -1 and
  // not that of One.
  series.recordAnyChannel = true;
  series.recordNewOnly = true;
  // Known days become bits, from Monday as 1 to Sunday as 64, so these give 65 and Someday adds
  // nothing. When no known day is left, as with Holiday alone or an empty list, the mask is 127,
  // all seven days.
  series.days = {"Monday", "Sunday", "Someday"};
  series.prePaddingSeconds = 60;
  ServerRecordings().AddSeriesTimer(series);
  series.name = "On One";
  series.recordAnyChannel = false;
  series.recordNewOnly = false;
  series.days = {"Holiday"};
  ServerRecordings().AddSeriesTimer(series);
  series.name = "No channel";
  series.channelId.clear();
  series.days.clear();
  ServerRecordings().AddSeriesTimer(series);

  auto manager = MakeManager();
  ASSERT_EQ(manager->LoadSeriesTimers(), PVR_ERROR_NONE);
  const auto timers = TimersByTitle(*manager);
  const PVRTimer& anywhere = timers.at("Anywhere");
  EXPECT_EQ(anywhere.GetTimerType(), 3u);
  EXPECT_EQ(anywhere.GetState(), 1u);
  EXPECT_EQ(anywhere.GetClientChannelUid(), -1);
  EXPECT_EQ(anywhere.GetPreventDuplicateEpisodes(), 1u);
  EXPECT_EQ(anywhere.GetWeekDays(), 1u | 64u);
  EXPECT_EQ(anywhere.GetMarginStart(), 1u);
  EXPECT_EQ(timers.at("On One").GetClientChannelUid(), ChannelUid("One"));
  EXPECT_EQ(timers.at("On One").GetWeekDays(), 127u) << "no day it knows";
  EXPECT_EQ(timers.at("On One").GetPreventDuplicateEpisodes(), 0u);
  EXPECT_EQ(timers.at("No channel").GetClientChannelUid(), -1) << "32 zeros name no channel";
  EXPECT_EQ(timers.at("No channel").GetWeekDays(), 127u);
}

TEST_F(TimersTest, EachKindIsCreatedOnTheServerAndDeleted) {
  const std::string showId = AddProgram("One", "Show", 3600);
  // Offsets count from noon on Tuesday, 2 January 2024, so this second Show airs on Wednesday at
  // 13:00 on the other channel. The series timer below is for channel One on Monday and Tuesday,
  // so it must gain one episode, not two.
  AddProgram("Two", "Show", 86400 + 3600);
  const std::string newsId = AddProgram("Two", "News", 7200);
  auto manager = MakeManager();

  // Zero for both times means from now for two hours, noon to 14:00. Margins go out in seconds: 1
  // minute as 60 and 2 as 120.
  PVRTimer manual = Timer(timer_format::kTypeManual, ChannelUid("One"), 0, 0, "Mine");
  manual.SetMarginStart(1);
  manual.SetMarginEnd(2);
  EXPECT_EQ(manager->AddTimer(manual), PVR_ERROR_NONE);
  Json::Value body = LastBody("/LiveTv/Timers");
  EXPECT_EQ(body["ChannelId"].asString(), m_channelOne);
  EXPECT_EQ(body["StartDate"].asString(), "2024-01-02T12:00:00Z");
  EXPECT_EQ(body["EndDate"].asString(), "2024-01-02T14:00:00Z");
  EXPECT_EQ(body["PrePaddingSeconds"].asInt(), 60);
  EXPECT_TRUE(body["IsPrePaddingRequired"].asBool());
  EXPECT_EQ(body["PostPaddingSeconds"].asInt(), 120);

  // The guide map does not know the entry: the server's guide is asked by channel and start.
  PVRTimer guideEntry = Timer(timer_format::kTypeGuideEntry, ChannelUid("Two"), kNoon + 7200, kNoon + 10800, "News");
  // The uid cannot be turned back into a programme id, so the manager asks for one programme on
  // the channel that starts within a minute of the given start, here 14:00 to 14:01.
  guideEntry.SetEPGUid(static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid(newsId)));
  EXPECT_EQ(manager->AddTimer(guideEntry), PVR_ERROR_NONE);
  EXPECT_EQ(LastBody("/LiveTv/Timers")["ProgramId"].asString(), newsId);
  const auto guideRequests = Server().Requests().Matching("GET", "/LiveTv/Programs");
  ASSERT_FALSE(guideRequests.empty());
  EXPECT_EQ(guideRequests.back().rawQuery,
            "ChannelIds=" + m_channelTwo + "&MinStartDate=2024-01-02T14%3a00%3a00Z&MaxStartDate=2024-01-02T14%3a01%3a00Z&Limit=1");
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "AddTimerInternal - Found program " + newsId + " via channel+time fallback"));

  PVRTimer series = Timer(timer_format::kTypeSeries, -1, kNoon + 3600, kNoon + 7200, "Show");
  series.SetClientChannelUid(ChannelUid("One"));
  series.SetPreventDuplicateEpisodes(1);
  series.SetWeekDays(1 | 2);
  EXPECT_EQ(manager->AddTimer(series), PVR_ERROR_NONE);
  body = LastBody("/LiveTv/SeriesTimers");
  EXPECT_EQ(body["ProgramId"].asString(), showId);
  EXPECT_TRUE(body["RecordAnyTime"].asBool());
  EXPECT_FALSE(body["RecordAnyChannel"].asBool());
  EXPECT_TRUE(body["RecordNewOnly"].asBool());
  // Compares the array as JsonCpp's styled text, so the tabs and the closing newline belong to the
  // expected value.
  EXPECT_EQ(body["Days"].toStyledString(), "[\n\t\"Monday\",\n\t\"Tuesday\"\n]\n");

  // Reads the created timers back from the server, together with the episode timer that the server
  // derived from the series. The deletions below use these listed entries, not the objects passed
  // to AddTimer().
  manager->Reload();
  const std::vector<PVRTimer> timers = Timers(*manager);
  // By start, as the server lists them: Mine, the series' episode on its
  // channel (Tuesday), News; then the series.
  ASSERT_EQ(timers.size(), 4u);
  EXPECT_EQ(timers[1].GetTimerType(), 2u);
  EXPECT_EQ(timers[2].GetTitle(), "News");
  EXPECT_EQ(timers[3].GetTimerType(), 3u);
  EXPECT_EQ(timers[0].GetTimerType(), 1u) << "the manual timer comes back as a guide-entry timer";

  // Deleting the series also removes its episode timer on the server: of four entries, two
  // deletions leave just Mine.
  EXPECT_EQ(manager->DeleteTimer(timers[3], false), PVR_ERROR_NONE);
  EXPECT_EQ(manager->DeleteTimer(timers[2], false), PVR_ERROR_NONE);
  EXPECT_TRUE(ServerRecordings().SeriesTimers().empty());
  ASSERT_EQ(ServerRecordings().Timers().size(), 1u);
  EXPECT_EQ(ServerRecordings().Timers()[0].name, "Mine");
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "DeleteTimer - Deleting series timer "));
}

TEST_F(TimersTest, AGuideEntryTimerNamesTheEntrysProgramme) {
  const std::string programId = AddProgram("Two", "Film", 7200);
  // Loading the guide first records which programme each entry's uid belongs to. AddTimer() can
  // then resolve the uid without a request, as it must here, since the timer has no start to
  // search by.
  const std::vector<mivu::addon::PVREPGTag> guide = GuideEntries("Two");
  ASSERT_EQ(guide.size(), 1u);
  auto manager = MakeManager();
  PVRTimer timer = Timer(timer_format::kTypeGuideEntry, ChannelUid("Two"), 0, 0, "Film");
  timer.SetEPGUid(guide[0].GetUniqueBroadcastId());
  ASSERT_EQ(manager->AddTimer(timer), PVR_ERROR_NONE);
  EXPECT_EQ(LastBody("/LiveTv/Timers")["ProgramId"].asString(), programId);
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Programs"), 1u) << "only the guide's own request";

  manager->Reload();
  const PVRTimer loaded = Timers(*manager).at(0);
  EXPECT_EQ(loaded.GetEPGUid(), guide[0].GetUniqueBroadcastId());
  EXPECT_EQ(loaded.GetClientChannelUid(), guide[0].GetUniqueChannelId());
}

TEST_F(TimersTest, ManualTimesAreTakenAsTimesOfTodayWhenShort) {
  // Small values are seconds since midnight of the current day: 3600 gives 01:00 today, even
  // though it is already noon. A start of 0 gives now. An end of 0 gives two hours from now, not
  // from the start, so a timer starting at 12:10 still ends at 14:00. An end before the start
  // moves to the next day, so 22:00 to 01:00 ends on 3 January. Full timestamps are kept as they
  // are.
  const struct {
    int64_t start;
    int64_t end;
    const char* startDate;
    const char* endDate;
  } cases[] = {
      {0, 0, "2024-01-02T12:00:00Z", "2024-01-02T14:00:00Z"},
      {3600, 7200, "2024-01-02T01:00:00Z", "2024-01-02T02:00:00Z"},
      {79200, 3600, "2024-01-02T22:00:00Z", "2024-01-03T01:00:00Z"},  // ends after midnight
      {kNoon + 600, kNoon + 900, "2024-01-02T12:10:00Z", "2024-01-02T12:15:00Z"},
      {kNoon + 600, 0, "2024-01-02T12:10:00Z", "2024-01-02T14:00:00Z"},
  };
  auto manager = MakeManager();
  for (const auto& c : cases) {
    ASSERT_EQ(manager->AddTimer(Timer(timer_format::kTypeManual, ChannelUid("Two"), c.start, c.end, "")), PVR_ERROR_NONE);
    const Json::Value body = LastBody("/LiveTv/Timers");
    EXPECT_EQ(body["StartDate"].asString(), c.startDate) << c.start;
    EXPECT_EQ(body["EndDate"].asString(), c.endDate) << c.end;
    EXPECT_EQ(body["Name"].asString(), "") << "the host's text for a new timer, which this host lacks";
  }
}

TEST_F(TimersTest, RefusedAndImpossibleCreations) {
  const std::string showId = AddProgram("One", "Show", 3600);
  auto manager = MakeManager();
  PVRTimer show = Timer(timer_format::kTypeGuideEntry, ChannelUid("One"), kNoon + 3600, kNoon + 7200, "Show");
  show.SetEPGUid(static_cast<uint32_t>(JellyfinRecordingManager::GenerateUid(showId)));
  ASSERT_EQ(manager->AddTimer(show), PVR_ERROR_NONE);
  // Counted after the successful creation, so that a request made by one of the cases below shows
  // up as a difference.
  const size_t requests = Server().Requests().All().size();

  PVRTimer unknownEntry = Timer(timer_format::kTypeGuideEntry, ChannelUid("One"), 0, 0, "Unknown");
  // No guide entry has this uid, and a start of 0 leaves nothing to search the server's guide
  // with, so the lookup ends before a request is made.
  unknownEntry.SetEPGUid(12345);
  const struct {
    const char* label;
    PVRTimer timer;
    PVR_ERROR result;
    const char* line;
  } withoutRequest[] = {
      {"a series' timer", Timer(timer_format::kTypeSeriesChild, ChannelUid("One"), 0, 0, "x"), PVR_ERROR_BAD_ARGUMENT, ""},
      {"an unknown guide entry without a start", unknownEntry, PVR_ERROR_BAD_ARGUMENT,
       "AddTimerInternal - No Jellyfin program ID for EPG UID 12345"},
      {"an unknown channel", Timer(timer_format::kTypeManual, 4711, 0, 0, "x"), PVR_ERROR_BAD_ARGUMENT,
       "AddTimerInternal - No Jellyfin channel ID for channel UID 4711"},
  };
  for (const auto& c : withoutRequest) {
    EXPECT_EQ(manager->AddTimer(c.timer), c.result) << c.label;
    if (*c.line != '\0') {
      EXPECT_TRUE(Logged(ADDON_LOG_ERROR, c.line)) << c.label;
    }
  }
  EXPECT_EQ(Server().Requests().All().size(), requests) << "no request for any of them";

  EXPECT_EQ(manager->AddTimer(show), PVR_ERROR_BACKEND) << "the server refuses a second timer of a programme";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "AddTimerInternal - Server rejected timer creation for program " + showId));
  PVRTimer series = show;
  // Creating a series timer first fetches the server's defaults for the programme and then posts a
  // timer based on them. The faults break this in turn: a failed fetch, an answer that is an
  // array, and an object with members of wrong types, which gets as far as the server and is
  // refused there.
  series.SetTimerType(timer_format::kTypeSeries);
  Server().SetFault("/LiveTv/Timers/Defaults", Fault::Status(500, true));
  EXPECT_EQ(manager->AddTimer(series), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "AddTimerInternal - Failed to get timer defaults for program " + showId));
  Server().SetFault("/LiveTv/Timers/Defaults", Fault::Body(200, "[\"not\", \"an object\"]"));
  EXPECT_EQ(manager->AddTimer(series), PVR_ERROR_BACKEND) << "defaults that are no object";
  Server().SetFault("/LiveTv/Timers/Defaults", Fault::WrongTypes());
  EXPECT_EQ(manager->AddTimer(series), PVR_ERROR_BACKEND) << "the server refuses what it cannot read";
  EXPECT_TRUE(ServerRecordings().SeriesTimers().empty());
}

TEST_F(TimersTest, EditsAreRefusedWithANotification) {
  auto manager = MakeManager();
  EXPECT_EQ(manager->UpdateTimer(PVRTimer()), PVR_ERROR_REFUSED);
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "UpdateTimer - Timer edits not supported by Jellyfin"));
  EXPECT_EQ(NotificationMessages(), std::vector<std::string>{"Jellyfin does not support editing timers"});
  // The setting silences the message but not the refusal: the count stays at 1 from the first
  // call.
  Host().Settings().Set("showNotifications", false);
  EXPECT_EQ(manager->UpdateTimer(PVRTimer()), PVR_ERROR_REFUSED);
  EXPECT_EQ(NotificationMessages().size(), 1u);
}

TEST_F(TimersTest, DeletionsTheServerRefusesOrThatNameNoTimer) {
  LiveTvTimer timer;
  timer.channelId = m_channelOne;
  timer.name = "Kept";
  ServerRecordings().AddTimer(timer);
  auto manager = MakeManager();
  manager->Reload();
  const std::vector<PVRTimer> timers = Timers(*manager);
  ASSERT_EQ(timers.size(), 1u);

  PVRTimer unknown = timers[0];
  unknown.SetClientIndex(unknown.GetClientIndex() + 1);
  EXPECT_EQ(manager->DeleteTimer(unknown, false), PVR_ERROR_BAD_ARGUMENT);
  PVRTimer asSeries = timers[0];
  // The type picks the list that is searched, so an ordinary timer's index is not found among the
  // series timers.
  asSeries.SetTimerType(timer_format::kTypeSeries);
  EXPECT_EQ(manager->DeleteTimer(asSeries, false), PVR_ERROR_BAD_ARGUMENT) << "not a series timer's id";
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "DeleteTimer - Series timer UID "));
  EXPECT_TRUE(Server().Requests().Matching("DELETE", "/LiveTv/Timers/" + ServerRecordings().Timers()[0].id).empty());

  Server().SetFault("/LiveTv/Timers/" + ServerRecordings().Timers()[0].id, Fault::Status(500, true));
  EXPECT_EQ(manager->DeleteTimer(timers[0], false), PVR_ERROR_BACKEND);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "DeleteTimer - Failed to delete timer "));
  EXPECT_EQ(Timers(*manager).size(), 1u) << "listed until the next reload";
}

// A timer id from the server names that timer only: the deletion stays on
// the timer endpoint whatever dot segments or query words the id holds.
TEST_F(TimersTest, DeletionKeepsTheServersIdInsideItsPathSegment) {
  // Left as they are in a path, the first id would lead to /Items/ plus the channel's id, and the
  // second would end at its question mark, with the rest read as a query.
  for (const std::string& id : {"../../Items/" + m_channelOne, std::string("t1?Fields=Path")}) {
    LiveTvTimer timer;
    timer.id = id;
    timer.channelId = m_channelOne;
    timer.name = id;
    timer.start = kNoon + 3600;
    timer.end = kNoon + 7200;
    ServerRecordings().AddTimer(timer);
  }
  LiveTvSeriesTimer series;
  // Resolved relative to /LiveTv/SeriesTimers/, this would name the other endpoint,
  // /LiveTv/Timers/x.
  series.id = "../Timers/x";
  series.channelId = m_channelOne;
  series.name = "Series";
  ServerRecordings().AddSeriesTimer(series);
  auto manager = MakeManager();
  manager->Reload();
  const std::map<std::string, PVRTimer> timers = TimersByTitle(*manager);
  ASSERT_EQ(timers.size(), 3u);

  EXPECT_EQ(manager->DeleteTimer(timers.at("t1?Fields=Path"), false), PVR_ERROR_NONE);
  EXPECT_EQ(ServerRecordings().Timers().size(), 1u) << "the timer named by the whole id is gone";
  manager->DeleteTimer(timers.at("../../Items/" + m_channelOne), false);
  manager->DeleteTimer(timers.at("Series"), false);

  // Demands exactly one DELETE on the path. The empty query shows that the question mark reached
  // the server as part of the path.
  const auto deletions = [this](const std::string& path) {
    const auto requests = Server().Requests().Matching("DELETE", path);
    return requests.size() == 1 && requests[0].rawQuery.empty();
  };
  EXPECT_TRUE(deletions("/LiveTv/Timers/t1?Fields=Path"));
  EXPECT_TRUE(deletions("/LiveTv/Timers/../../Items/" + m_channelOne));
  EXPECT_TRUE(deletions("/LiveTv/SeriesTimers/../Timers/x"));
  EXPECT_EQ(Server().Requests().Matching("DELETE", "/Items/" + m_channelOne).size(), 0u);
  EXPECT_EQ(Server().Requests().Matching("DELETE", "/LiveTv/Timers/x").size(), 0u);
}

}  // namespace
}  // namespace tunora::jellyfin::testing
