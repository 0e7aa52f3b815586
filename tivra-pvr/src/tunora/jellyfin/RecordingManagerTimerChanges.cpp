// JellyfinRecordingManager: creating and deleting timers on the server, and
// refusing edits.
#include <mivu/LocalizedStrings.h>

#include <exception>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Toast.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using mivu::addon::PVRTimer;
using utilities::Logger;
using utilities::LogLevel;
namespace format = timer_format;

// Turns the host's requests to create, delete or edit timers into Jellyfin requests. AddTimer
// guards AddTimerInternal, which picks a path by timer type; both paths fetch a JSON body of
// defaults from the server, overwrite some fields and post it back. DeleteTimer translates the
// host's index into a server id through the maps that the timer loads fill, holding m_dataMutex
// for that lookup but not during the request. The cached timer lists are not touched here, so a
// created or deleted timer shows in them after a later load.
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kManualTimerDefaultSeconds = 7200;

// A time given as seconds of the day (1 to 86399) on the UTC date of `now`.
int64_t TimeOfDayToday(int64_t secondsOfDay, time_t now) {
  // Steps back to midnight UTC, then adds the offset: with now = 1700000000 the remainder is
  // 80000, midnight is 1699920000, and an offset of 3600 gives 1699923600. C++ division truncates
  // toward zero, so a time before 1970 leaves a negative remainder and needs one more day taken
  // off to reach the midnight before it.
  return static_cast<int64_t>(now) - static_cast<int64_t>(now) % kSecondsPerDay -
         (static_cast<int64_t>(now) % kSecondsPerDay < 0 ? kSecondsPerDay : 0) + secondsOfDay;
}

void SetPaddings(Json::Value& body, const PVRTimer& timer) {
  // The host counts margins in minutes and the server in seconds, so 5 becomes 300; ReadPaddings
  // does the reverse on load. The cast comes before the multiplication to keep it in 64 bits. All
  // four fields are written even for a margin of 0, which replaces any padding the server's
  // defaults brought along.
  body["PrePaddingSeconds"] = static_cast<Json::Int64>(timer.GetMarginStart()) * 60;
  body["IsPrePaddingRequired"] = timer.GetMarginStart() != 0;
  body["PostPaddingSeconds"] = static_cast<Json::Int64>(timer.GetMarginEnd()) * 60;
  body["IsPostPaddingRequired"] = timer.GetMarginEnd() != 0;
}

}  // namespace

PVR_ERROR JellyfinRecordingManager::AddTimer(const PVRTimer& timer) {
  try {
    // JSON access can throw on an unexpected type; catching here keeps such an exception from
    // reaching the host and turns it into a backend error.
    return AddTimerInternal(timer);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception creating timer: %s", "AddTimer", e.what());
    return PVR_ERROR_BACKEND;
  }
}

PVR_ERROR JellyfinRecordingManager::AddTimerInternal(const PVRTimer& timer) {
  // This local copy keeps the client alive until the request is done, even if a new connection
  // replaces it meanwhile. The helpers take a plain reference and rely on it.
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  switch (timer.GetTimerType()) {
    case format::kTypeManual:
      return AddManualTimer(*client, timer);
    case format::kTypeGuideEntry:
      return AddProgramTimer(*client, timer, false);
    case format::kTypeSeries:
      return AddProgramTimer(*client, timer, true);
    // Timers that LoadTimersInternal marks as kTypeSeriesChild end up here too: they come from a
    // series rule on the server and cannot be created one by one.
    default:
      return PVR_ERROR_BAD_ARGUMENT;
  }
}

PVR_ERROR JellyfinRecordingManager::AddManualTimer(JellyfinClient& client, const PVRTimer& timer) {
  const std::string channelId = m_channelLoader->GetJellyfinId(timer.GetClientChannelUid());
  if (channelId.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - No Jellyfin channel ID for channel UID %d", "AddTimerInternal",
                timer.GetClientChannelUid());
    return PVR_ERROR_BAD_ARGUMENT;
  }
  Json::Value body = client.SendGet("/LiveTv/Timers/Defaults");
  // The answer is edited in place and sent back, so fields not set below keep the server's values.
  // A null value would quietly become an object at the first write, and without this check the
  // timer would be posted with nothing but the fields set here.
  if (!body.isObject()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to get timer defaults", "AddTimerInternal");
    return PVR_ERROR_BACKEND;
  }
  body["ChannelId"] = channelId;

  const time_t now = Now();
  int64_t start = timer.GetStartTime();
  // The start is read by range: below 1 means now, 1 to 86399 is a time of day on today's UTC
  // date, and 86400 or more is already an absolute time in epoch seconds. The end below uses the
  // same ranges.
  if (start < 1) {
    start = now;
  } else if (start < kSecondsPerDay) {
    start = TimeOfDayToday(start, now);
  }
  int64_t end = timer.GetEndTime();
  if (end < 1) {
    end = static_cast<int64_t>(now) + kManualTimerDefaultSeconds;
  } else if (end < kSecondsPerDay) {
    // With a start of 79200 (22:00) and an end of 3600 (01:00), both first land on the same date;
    // the end is then moved on by 86400, giving a recording of three hours.
    end = TimeOfDayToday(end, now);
    // A time of day before the start is meant for the next day.
    if (end < start) end += kSecondsPerDay;
  }
  body["StartDate"] = FormatIso8601(static_cast<time_t>(start));
  body["EndDate"] = FormatIso8601(static_cast<time_t>(end));
  const std::string title = timer.GetTitle();
  body["Name"] = !title.empty() ? title : mivu::addon::GetLocalizedString(format::kNewTimerTitleStringId);
  SetPaddings(body, timer);

  const std::string serialized = WriteCompactJson(body);
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Creating manual timer: %s on channel %s (%s - %s)", "AddTimerInternal",
              body["Name"].asString().c_str(), channelId.c_str(), body["StartDate"].asString().c_str(),
              body["EndDate"].asString().c_str());
  if (client.SendPostExpectSuccess("/LiveTv/Timers", serialized)) return PVR_ERROR_NONE;
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - Server rejected manual timer creation on channel %s", "AddTimerInternal",
              channelId.c_str());
  return PVR_ERROR_BACKEND;
}

// Looks in the loader's guide map first and asks the server only on a miss. An empty result means
// that neither knew the program, which AddProgramTimer reports as a bad argument. The series flag
// changes only the log wording.
std::string JellyfinRecordingManager::FindProgramId(JellyfinClient& client, const PVRTimer& timer, bool series) {
  std::string programId = m_channelLoader->GetJellyfinProgramId(timer.GetEPGUid());
  // Without a start time there is nothing to search by, so a miss is returned as it is, still
  // empty.
  if (!programId.empty() || timer.GetStartTime() <= 0) return programId;

  Logger::Log(LogLevel::LEVEL_INFO,
              series ? "%s - Series timer EPG map miss for UID %d, querying by channel+time"
                     : "%s - EPG map miss for UID %d, querying Jellyfin by channel+time",
              "AddTimerInternal", static_cast<int>(timer.GetEPGUid()));
  const std::string channelId = m_channelLoader->GetJellyfinId(timer.GetClientChannelUid());
  if (channelId.empty()) return programId;
  const time_t start = static_cast<time_t>(timer.GetStartTime());
  // The search allows the program to start up to 60 seconds after the host's time: a start of
  // 1699923600 covers up to 1699923660. Limit=1 asks for a single match, and only the first item
  // is read.
  const Json::Value answer =
      client.SendGet("/LiveTv/Programs?ChannelIds=" + utilities::WebUtils::UrlEncode(channelId) +
                     "&MinStartDate=" + utilities::WebUtils::UrlEncode(FormatIso8601(start)) +
                     "&MaxStartDate=" + utilities::WebUtils::UrlEncode(FormatIso8601(start + 60)) + "&Limit=1");
  if (HasItemList(answer) && !answer["Items"].empty()) {
    programId = TextMember(answer["Items"][0], "Id");
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Found program %s via channel+time fallback", "AddTimerInternal",
                programId.c_str());
  }
  return programId;
}

// Unlike a manual timer, this one sets no channel, dates or name: those stay as the defaults for
// the program id give them. Only the paddings and, for a series, the rule fields are overwritten.
PVR_ERROR JellyfinRecordingManager::AddProgramTimer(JellyfinClient& client, const PVRTimer& timer, bool series) {
  const std::string programId = FindProgramId(client, timer, series);
  if (programId.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR,
                series ? "%s - No Jellyfin program ID for series timer EPG UID %d"
                       : "%s - No Jellyfin program ID for EPG UID %d",
                "AddTimerInternal", static_cast<int>(timer.GetEPGUid()));
    return PVR_ERROR_BAD_ARGUMENT;
  }
  Json::Value body = client.SendGet("/LiveTv/Timers/Defaults?programId=" + utilities::WebUtils::UrlEncode(programId));
  if (!body.isObject()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to get timer defaults for program %s", "AddTimerInternal",
                programId.c_str());
    return PVR_ERROR_BACKEND;
  }
  if (series) {
    body["RecordAnyTime"] = true;
    // LoadSeriesTimersInternal maps this flag back to kAnyChannel, so both directions must agree
    // on that value.
    body["RecordAnyChannel"] = timer.GetClientChannelUid() == format::kAnyChannel;
    body["RecordNewOnly"] = timer.GetPreventDuplicateEpisodes() != 0;
    // With no weekday bit set, the Days of the defaults stay untouched. Otherwise the list is
    // rebuilt from the mask, one name for each set bit, in the order of kWeekDays.
    if ((timer.GetWeekDays() & format::kAllWeekDays) != 0) {
      Json::Value days(Json::arrayValue);
      for (const auto& weekDay : format::kWeekDays)
        if ((timer.GetWeekDays() & weekDay.bit) != 0) days.append(weekDay.name);
      body["Days"] = days;
    }
  }
  SetPaddings(body, timer);
  const std::string serialized = WriteCompactJson(body);
  Logger::Log(LogLevel::LEVEL_INFO, series ? "%s - Creating series timer: %s (program %s)" : "%s - Creating timer: %s (program %s)",
              "AddTimerInternal", timer.GetTitle().c_str(), programId.c_str());
  if (client.SendPostExpectSuccess(series ? "/LiveTv/SeriesTimers" : "/LiveTv/Timers", serialized))
    return PVR_ERROR_NONE;
  Logger::Log(LogLevel::LEVEL_ERROR,
              series ? "%s - Server rejected series timer creation for program %s"
                     : "%s - Server rejected timer creation for program %s",
              "AddTimerInternal", programId.c_str());
  return PVR_ERROR_BACKEND;
}

PVR_ERROR JellyfinRecordingManager::DeleteTimer(const PVRTimer& timer, bool /*forceDelete*/) {
  // The type decides both the id map and the server path. A child of a series counts as a plain
  // timer here, so its own timer is addressed and not the rule behind it.
  const bool series = timer.GetTimerType() == format::kTypeSeries;
  // The loads store the signed uid as unsigned, and this cast restores it as the map key: -5
  // travels as 4294967291 and comes back as -5.
  const int uid = static_cast<int>(timer.GetClientIndex());
  std::string serverId;
  {
    // The id is copied out under the lock, because a load on another thread may clear the map
    // while the request is running.
    std::lock_guard<std::mutex> lock(m_dataMutex);
    const auto& ids = series ? m_seriesTimerIds : m_timerIds;
    const auto found = ids.find(uid);
    if (found != ids.end()) serverId = found->second;
  }
  // This also catches an entry stored with an empty id, which would otherwise leave the delete
  // path without a timer at its end.
  if (serverId.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, series ? "%s - Series timer UID %d not found" : "%s - Timer UID %d not found",
                "DeleteTimer", uid);
    return PVR_ERROR_BAD_ARGUMENT;
  }
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  // Its recording, if one runs, ends at the user's wish: nothing to report.
  MarkUserStopped(timer.GetTitle());

  // The mark above is set before the request, so a load that sees the recording end while the
  // delete is under way already finds it. It uses the title because the recording's id is not
  // known here; TakeEndedRecordings checks names as well as ids.
  const char* kind = series ? "series " : "";
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Deleting %stimer %s", "DeleteTimer", kind, serverId.c_str());
  if (client->SendDelete((series ? "/LiveTv/SeriesTimers/" : "/LiveTv/Timers/") + utilities::WebUtils::UrlEncode(serverId))) return PVR_ERROR_NONE;
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to delete %stimer %s", "DeleteTimer", kind, serverId.c_str());
  return PVR_ERROR_BACKEND;
}

// Refuses each edit without contacting the server, so the timer there and the cached lists stay as
// they were. The toast tells the user why nothing changed.
PVR_ERROR JellyfinRecordingManager::UpdateTimer(const PVRTimer& /*timer*/) {
  Logger::Log(LogLevel::LEVEL_WARNING, "%s - Timer edits not supported by Jellyfin", "UpdateTimer");
  utilities::Toast::Warning(format::kTimerEditsRefusedStringId);
  return PVR_ERROR_REFUSED;
}

}  // namespace tunora::jellyfin
