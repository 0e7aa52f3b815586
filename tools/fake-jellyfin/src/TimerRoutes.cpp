// "/LiveTv/Timers" and "/LiveTv/SeriesTimers": the timer lists, the
// defaults of a new timer, creation and deletion, shaped as the real server
// shapes them. Timer answers carry no "IsManual", as a real server's don't.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "AsciiCase.h"
#include "JsonFields.h"
#include "Router.h"
#include "SeriesEpisodes.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

// The server writes an empty item id as 32 zeros.
constexpr const char* kEmptyId = "00000000000000000000000000000000";

// Empty for an unknown channel; the callers then leave "ChannelName" out instead of sending an
// empty one.
std::string ChannelName(const ServerState& state, const std::string& channelId) {
  const std::optional<LiveTvChannel> channel = state.Guide().FindChannel(channelId);
  return channel ? channel->name : std::string();
}

// The two flags follow from the seconds: paddings of 120 and 0 give true and false.
void AddPaddings(Json::Value& item, int pre, int post) {
  item["PrePaddingSeconds"] = pre;
  item["PostPaddingSeconds"] = post;
  item["IsPrePaddingRequired"] = pre != 0;
  item["IsPostPaddingRequired"] = post != 0;
}

// What timers and series timers share: who, what, when, the paddings.
template <class Schedule>
Json::Value ScheduleJson(const Schedule& timer, const char* type, const ServerState& state) {
  // Works for any type with these field names, which is how both timer types share it. Ids and
  // names that are empty are left out, except the channel id, which is sent as zeros.
  Json::Value item;
  item["Id"] = timer.id;
  item["Type"] = type;
  item["ServerId"] = state.ServerId();
  item["ChannelId"] = timer.channelId.empty() ? kEmptyId : timer.channelId;
  const std::string channelName = ChannelName(state, timer.channelId);
  if (!channelName.empty()) item["ChannelName"] = channelName;
  if (!timer.programId.empty()) item["ProgramId"] = timer.programId;
  item["Name"] = timer.name;
  item["StartDate"] = FormatServerDate(timer.start);
  item["EndDate"] = FormatServerDate(timer.end);
  item["ServiceName"] = "Emby";
  item["Priority"] = 0;
  AddPaddings(item, timer.prePaddingSeconds, timer.postPaddingSeconds);
  item["KeepUntil"] = "UntilDeleted";
  return item;
}

// Adds to the shared members what only a single timer has. "SeriesTimerId" is present only for
// timers that came from a series, so a client can tell them from one-off timers.
Json::Value TimerJson(const LiveTvTimer& timer, const ServerState& state) {
  Json::Value item = ScheduleJson(timer, "Timer", state);
  if (!timer.overview.empty()) item["Overview"] = timer.overview;
  item["Status"] = timer.status;
  if (!timer.seriesTimerId.empty()) item["SeriesTimerId"] = timer.seriesTimerId;
  return item;
}

// Created as an array so that no days gives [] and not null.
Json::Value DaysJson(const std::vector<std::string>& days) {
  Json::Value json(Json::arrayValue);
  for (const std::string& day : days) json.append(day);
  return json;
}

// "Days" is sent as stored: an empty list here stands for every day, as RecordsOn reads it.
Json::Value SeriesTimerJson(const LiveTvSeriesTimer& timer, const ServerState& state) {
  Json::Value item = ScheduleJson(timer, "SeriesTimer", state);
  item["RecordAnyTime"] = timer.recordAnyTime;
  item["SkipEpisodesInLibrary"] = false;
  item["RecordAnyChannel"] = timer.recordAnyChannel;
  item["KeepUpTo"] = 0;
  item["RecordNewOnly"] = timer.recordNewOnly;
  item["Days"] = DaysJson(timer.days);
  return item;
}

// By start, as the real server lists them.
Answer GetTimers(const Call& call) {
  Json::Value items(Json::arrayValue);
  // A local copy, so sorting it leaves the stored order alone.
  std::vector<LiveTvTimer> timers = call.state.Recordings().Timers();
  // A stable sort keeps timers with the same start in their stored order, so repeated calls list
  // them alike.
  std::stable_sort(timers.begin(), timers.end(),
                   [](const LiveTvTimer& a, const LiveTvTimer& b) { return a.start < b.start; });
  for (const LiveTvTimer& timer : timers) items.append(TimerJson(timer, call.state));
  // The total is taken from `timers` because `items` is moved in the same call and may already be
  // empty when the size is read.
  return Answer::Json(QueryResultJson(std::move(items), timers.size()));
}

// By name without regard to letter case, as the real server lists them.
Answer GetSeriesTimers(const Call& call) {
  Json::Value items(Json::arrayValue);
  std::vector<LiveTvSeriesTimer> timers = call.state.Recordings().SeriesTimers();
  // The names are lowered only for the comparison; the answer keeps their own letter case.
  std::stable_sort(timers.begin(), timers.end(), [](const LiveTvSeriesTimer& a, const LiveTvSeriesTimer& b) {
    return AsciiLower(a.name) < AsciiLower(b.name);
  });
  for (const LiveTvSeriesTimer& timer : timers) items.append(SeriesTimerJson(timer, call.state));
  return Answer::Json(QueryResultJson(std::move(items), timers.size()));
}

// What a new timer starts from: every day, any time, no padding, new
// episodes only; with a programme, that programme's channel, name and
// times, and all episodes when it is a repeat (the real server skips
// episodes in the library exactly when it records new ones only). An
// unknown programme fails inside the real server: 500.
Answer GetDefaults(const Call& call) {
  // The general defaults are filled in first. They are the whole answer without a programme, and
  // otherwise the lines after the lookup overwrite the members the programme decides.
  Json::Value defaults;
  defaults["Type"] = "SeriesTimer";
  defaults["ServerId"] = call.state.ServerId();
  defaults["ChannelId"] = kEmptyId;
  defaults["ServiceName"] = "Emby";
  defaults["Priority"] = 0;
  AddPaddings(defaults, 0, 0);
  defaults["KeepUntil"] = "UntilDeleted";
  defaults["RecordAnyTime"] = true;
  defaults["SkipEpisodesInLibrary"] = true;
  defaults["RecordAnyChannel"] = false;
  defaults["KeepUpTo"] = 0;
  defaults["RecordNewOnly"] = true;
  // All seven names are listed, where a stored series may have an empty list for the same meaning.
  defaults["Days"] = DaysJson({std::begin(kDayNames), std::end(kDayNames)});
  defaults["DayPattern"] = "Daily";
  const std::string programId = call.Query("programId");
  if (programId.empty()) return Answer::Json(defaults);

  const std::optional<LiveTvProgram> program = call.state.Guide().FindProgram(programId);
  // Returned before any member is overwritten, so a client never gets defaults filled from half a
  // programme.
  if (!program) return Answer::Problem(500, "Object reference not set to an instance of an object.");
  defaults["ChannelId"] = program->channelId;
  const std::string channelName = ChannelName(call.state, program->channelId);
  if (!channelName.empty()) defaults["ChannelName"] = channelName;
  defaults["ProgramId"] = program->id;
  defaults["Name"] = program->name;
  if (!program->overview.empty()) defaults["Overview"] = program->overview;
  defaults["StartDate"] = FormatServerDate(program->start);
  defaults["EndDate"] = FormatServerDate(program->end);
  // Both flags get the same value and must change together: a repeat sets them to false, a first
  // showing to true.
  defaults["RecordNewOnly"] = !program->isRepeat;
  defaults["SkipEpisodesInLibrary"] = !program->isRepeat;
  return Answer::Json(defaults);
}

// An absent value and one outside 0 to 86400 both count as no padding: 90 stays 90, while -5 and
// 90000 become 0. The range is checked on the 64-bit value, before the cast to int could cut it.
int PaddingOf(const Json::Value& body, const char* name) {
  const int64_t seconds = IntegerMember(body, name).value_or(0);
  return seconds < 0 || seconds > 86400 ? 0 : static_cast<int>(seconds);
}

// A timer of a programme, or of a channel and two times.
Answer CreateTimer(const Call& call) {
  const Json::Value body = call.Body();
  if (!body.isObject()) return Answer::Problem(400, "The body is not a timer");
  LiveTvRecordings& recordings = call.state.Recordings();
  // The body's values are taken first, and a programme found in the guide then replaces some of
  // them. The checks come after that, on the values that will be stored.
  LiveTvTimer timer;
  timer.channelId = TextMember(body, "ChannelId");
  timer.name = TextMember(body, "Name");
  timer.overview = TextMember(body, "Overview");
  // Kept optional for now, because a request that names a programme may leave the times out.
  std::optional<std::time_t> start = ParseServerDate(TextMember(body, "StartDate"));
  std::optional<std::time_t> end = ParseServerDate(TextMember(body, "EndDate"));
  const std::string programId = TextMember(body, "ProgramId");
  if (!programId.empty()) {
    // Checked before the guide is asked, so a second timer is refused even when the programme has
    // since left the guide.
    if (recordings.FindTimerOfProgram(programId))
      return Answer::Problem(400, "A scheduled recording already exists for this program.");
    // A programme the guide does not know is no error here: the timer is made from the body's
    // channel and times, and its programme id stays empty.
    if (const std::optional<LiveTvProgram> program = call.state.Guide().FindProgram(programId)) {
      timer.programId = program->id;
      timer.channelId = program->channelId;
      // Only the name prefers the body's value; the channel and times are replaced by the
      // programme's even when the body has its own.
      if (timer.name.empty()) timer.name = program->name;
      timer.episodeTitle = program->episodeTitle;
      start = program->start;
      end = program->end;
    }
  }
  // Tests the channel finally chosen, whether it came from the body or the programme.
  if (!call.state.Guide().FindChannel(timer.channelId)) return Answer::Problem(400, "Channel not found");
  // Reached without times when the body's dates were absent or unreadable and no programme
  // supplied them.
  if (!start || !end) return Answer::Problem(400, "A timer needs its StartDate and EndDate");
  timer.start = *start;
  timer.end = *end;
  timer.prePaddingSeconds = PaddingOf(body, "PrePaddingSeconds");
  timer.postPaddingSeconds = PaddingOf(body, "PostPaddingSeconds");
  recordings.AddTimer(timer);
  // The answer carries no id, so a client has to fetch the timer list to learn it.
  return Answer::Empty(204);
}

// The series timer, and a timer of each of its episodes.
Answer CreateSeriesTimer(const Call& call) {
  const Json::Value body = call.Body();
  if (!body.isObject()) return Answer::Problem(400, "The body is not a series timer");
  // A series is always made from a programme in the guide; unlike CreateTimer there is no fallback
  // to a channel and times in the body.
  const std::optional<LiveTvProgram> program = call.state.Guide().FindProgram(TextMember(body, "ProgramId"));
  if (!program) return Answer::Problem(500, "Object reference not set to an instance of an object.");
  LiveTvSeriesTimer series;
  series.channelId = program->channelId;
  series.programId = program->id;
  // The name decides which programmes count as episodes, so a name given in the body changes what
  // gets scheduled.
  series.name = TextMember(body, "Name").empty() ? program->name : TextMember(body, "Name");
  series.start = program->start;
  series.end = program->end;
  // Flags the body leaves out mean the programme's channel only, at any time, and not just new
  // episodes. GetDefaults suggests new episodes only for a programme that is no repeat, so a
  // client that sends those defaults back gets another result than one that omits the flag.
  series.recordAnyChannel = BooleanMember(body, "RecordAnyChannel").value_or(false);
  series.recordAnyTime = BooleanMember(body, "RecordAnyTime").value_or(true);
  series.recordNewOnly = BooleanMember(body, "RecordNewOnly").value_or(false);
  series.days = Texts(body["Days"]);
  series.prePaddingSeconds = PaddingOf(body, "PrePaddingSeconds");
  series.postPaddingSeconds = PaddingOf(body, "PostPaddingSeconds");
  // The id must be set before the episodes are scheduled, because each episode's timer stores it
  // as its series timer id.
  series.id = call.state.Recordings().AddSeriesTimer(series);
  ScheduleSeriesEpisodes(call.state, series);
  return Answer::Empty(204);
}

// The id is the pattern's one capture group, so at(0) exists whenever the router has matched this
// route.
Answer DeleteTimer(const Call& call) {
  if (!call.state.Recordings().RemoveTimer(call.pathParts.at(0))) return Answer::Problem(404, "Timer not found");
  return Answer::Empty(204);
}

// Passes only the series id on; this handler does not remove any episode timers itself.
Answer DeleteSeriesTimer(const Call& call) {
  if (!call.state.Recordings().RemoveSeriesTimer(call.pathParts.at(0)))
    return Answer::Problem(404, "Series timer not found");
  return Answer::Empty(204);
}

}  // namespace

// A pattern must match the whole path and the first match wins. "Defaults" would also fit the id
// pattern, so a GET route for a single timer would have to be added after the one for the
// defaults.
void AddTimerRoutes(Router& router) {
  router.Add("GET", "/LiveTv/Timers", Access::USER, GetTimers);
  router.Add("GET", "/LiveTv/Timers/Defaults", Access::USER, GetDefaults);
  router.Add("POST", "/LiveTv/Timers", Access::USER, CreateTimer);
  router.Add("DELETE", "/LiveTv/Timers/([^/]+)", Access::USER, DeleteTimer);
  router.Add("GET", "/LiveTv/SeriesTimers", Access::USER, GetSeriesTimers);
  router.Add("POST", "/LiveTv/SeriesTimers", Access::USER, CreateSeriesTimer);
  router.Add("DELETE", "/LiveTv/SeriesTimers/([^/]+)", Access::USER, DeleteSeriesTimer);
}

}  // namespace fakejellyfin
