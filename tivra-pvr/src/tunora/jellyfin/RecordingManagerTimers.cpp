// JellyfinRecordingManager: the timer types, and the server's timers and
// series timers loaded and handed to the host.
#include <mivu/LocalizedStrings.h>

#include <exception>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/ChannelUid.h"
#include "tunora/utilities/Logger.h"

namespace tunora::jellyfin {

namespace {

using mivu::addon::PVRTimer;
using utilities::Logger;
using utilities::LogLevel;
namespace format = timer_format;

// Loads the server's timers and series rules into host timer objects, caches them and copies them
// out when the host asks. The two loads follow one pattern: request first, then lock m_dataMutex,
// check the answer, and only then clear and refill the lists, so a failed request leaves the old
// data in place. They also fill the maps from uid to server id that DeleteTimer needs. States set
// here are not final: Reload may turn a recording timer back to scheduled once the recordings are
// loaded. A status not in the table becomes kStateUnknown.
uint32_t TimerState(const std::string& status) {
  for (const auto& entry : format::kStatusStates)
    if (status == entry.status) return entry.state;
  return format::kStateUnknown;
}


// Whole minutes of a padding in seconds; 0 for anything but a whole,
// non-negative number.
uint32_t PaddingMinutes(const Json::Value& seconds) {
  // The type test comes first because asInt throws on text or on numbers out of range. The
  // division drops the remainder, so 90 seconds become 1 minute and 59 become 0.
  if (!seconds.isInt() || seconds.asInt() < 0) return 0;
  return static_cast<uint32_t>(seconds.asInt() / 60);
}

void ReadPaddings(const Json::Value& item, PVRTimer& timer) {
  // A missing member leaves the margin as the new timer had it, while one that is present but
  // unusable sets it to 0.
  if (item.isMember("PrePaddingSeconds")) timer.SetMarginStart(PaddingMinutes(item["PrePaddingSeconds"]));
  if (item.isMember("PostPaddingSeconds")) timer.SetMarginEnd(PaddingMinutes(item["PostPaddingSeconds"]));
}

uint32_t WeekDays(const Json::Value& days) {
  uint32_t bits = 0;
  if (days.isArray()) {
    for (const Json::Value& day : days) {
      // Entries that are not text, or that match no name in kWeekDays, add no bit. A repeated day
      // changes nothing, since the bits are combined with OR.
      if (!day.isString()) continue;
      for (const auto& weekDay : format::kWeekDays)
        if (day.asString() == weekDay.name) bits |= weekDay.bit;
    }
  }
  // A rule with no usable day, whether the list is missing, empty or unknown throughout, counts as
  // running on all days rather than on none.
  return bits != 0 ? bits : format::kAllWeekDays;
}

}  // namespace

PVR_ERROR JellyfinRecordingManager::GetTimerTypes(std::vector<mivu::addon::PVRTimerType>& types) const {
  for (const auto& definition : format::kTimerTypes) {
    mivu::addon::PVRTimerType type;
    type.SetId(definition.id);
    type.SetDescription(mivu::addon::GetLocalizedString(definition.descriptionStringId));
    type.SetAttributes(definition.attributes);
    // The types are appended, so the count logged below includes whatever the caller's vector
    // already held.
    types.push_back(type);
  }
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Registered %d timer types", "GetTimerTypes", static_cast<int>(types.size()));
  return PVR_ERROR_NONE;
}

int JellyfinRecordingManager::GetTimersAmount() const {
  std::lock_guard<std::mutex> lock(m_dataMutex);
  // Must count the same two lists that GetTimers hands out. Each call takes the lock by itself, so
  // a load between them can still change the number.
  return static_cast<int>(m_timers.size() + m_seriesTimers.size());
}

PVR_ERROR JellyfinRecordingManager::GetTimers(mivu::addon::PVRTimersResultSet& results) const {
  int timers = 0;
  int seriesTimers = 0;
  {
    // The counts are taken in the same locked block as the copies, so they match what was handed
    // out, and the log call can wait until the lock is free.
    std::lock_guard<std::mutex> lock(m_dataMutex);
    for (const PVRTimer& timer : m_timers) results.Add(timer);
    for (const PVRTimer& timer : m_seriesTimers) results.Add(timer);
    timers = static_cast<int>(m_timers.size());
    seriesTimers = static_cast<int>(m_seriesTimers.size());
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - %d timers + %d series timers", "GetTimers", timers, seriesTimers);
  return PVR_ERROR_NONE;
}

PVR_ERROR JellyfinRecordingManager::LoadTimers() {
  try {
    // An exception ends only this load: the lock is released as the stack unwinds, and Reload goes
    // on with the next load without looking at the result.
    return LoadTimersInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing timer data: %s", "LoadTimers", e.what());
    return PVR_ERROR_BACKEND;
  }
}

PVR_ERROR JellyfinRecordingManager::LoadSeriesTimers() {
  try {
    return LoadSeriesTimersInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing series timer data: %s", "LoadSeriesTimers", e.what());
    return PVR_ERROR_BACKEND;
  }
}

PVR_ERROR JellyfinRecordingManager::LoadTimersInternal() {
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  // The request runs before the lock is taken, so a slow server does not block GetTimers or other
  // users of the lists.
  const Json::Value answer = client->SendGet("/LiveTv/Timers");
  const std::string baseUrl = client->GetBaseUrl();

  std::lock_guard<std::mutex> lock(m_dataMutex);
  // This check must stay ahead of the clearing below; otherwise one failed request would empty the
  // host's timer list.
  if (!HasItemList(answer)) {
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - Failed to load timers, keeping previous data", "LoadTimersInternal");
    return PVR_ERROR_BACKEND;
  }
  // These four containers describe the same answer and are cleared together. A leftover id would
  // let DeleteTimer address a timer that is no longer in the list.
  m_timers.clear();
  m_timerIds.clear();
  m_inProgressTimerPrograms.clear();
  m_inProgressTimerChannels.clear();

  for (const Json::Value& item : answer["Items"]) {
    const std::string id = TextMember(item, "Id");
    // The uid is derived from the server id, not from the position in the list, so other code can
    // work out the same uid from the id alone. The parent link below depends on this.
    const int uid = GenerateUid(id);
    m_timerIds[uid] = id;

    PVRTimer timer;
    timer.SetClientIndex(static_cast<uint32_t>(uid));
    timer.SetTitle(TextMember(item, "Name"));
    timer.SetSummary(TextMember(item, "Overview"));
    const std::string seriesTimerId = ItemIdText(item, "SeriesTimerId");
    // A link to a series decides first, and "IsManual" is read only without one. The parent index
    // is computed from the series id just as LoadSeriesTimersInternal computes its own index, so
    // the link does not need the series to be loaded yet.
    if (!seriesTimerId.empty()) {
      timer.SetTimerType(format::kTypeSeriesChild);
      timer.SetParentClientIndex(static_cast<uint32_t>(GenerateUid(seriesTimerId)));
    } else {
      // Real servers send no "IsManual": their timers come back as guide-entry timers.
      timer.SetTimerType(item.get("IsManual", false).asBool() ? format::kTypeManual : format::kTypeGuideEntry);
    }
    const std::string channelId = ItemIdText(item, "ChannelId");
    // Without a channel loader the uid is 0, which also keeps the timer out of
    // m_inProgressTimerChannels below.
    if (!channelId.empty())
      timer.SetClientChannelUid(m_channelLoader ? utilities::GenerateChannelUid(TextMember(item, "ChannelName"), baseUrl, channelId)
                                                : 0);
    if (item.isMember("StartDate")) timer.SetStartTime(ParseIso8601(TextMember(item, "StartDate")));
    if (item.isMember("EndDate")) timer.SetEndTime(ParseIso8601(TextMember(item, "EndDate")));
    ReadPaddings(item, timer);
    // A timer without a status is treated as "New" and goes through the same table as the others.
    const std::string status = item.isMember("Status") ? TextMember(item, "Status") : "New";
    timer.SetState(TimerState(status));
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Timer %s: status=%s", "LoadTimersInternal", timer.GetTitle().c_str(),
                status.c_str());
    if (item.isMember("ProgramId")) {
      const std::string programId = TextMember(item, "ProgramId");
      // Reload compares this uid, together with the channel, with the recordings to decide whether
      // a timer marked as recording really has one.
      timer.SetEPGUid(static_cast<uint32_t>(GenerateUid(programId)));
      // Only running timers with a known program are noted. The maps are keyed by title, so when
      // two running timers share a name, the later program replaces the earlier one.
      if (status == format::kStatusInProgress && !programId.empty()) {
        const std::string name = TextMember(item, "Name");
        m_inProgressTimerPrograms[name] = programId;
        if (timer.GetClientChannelUid() != 0) m_inProgressTimerChannels[name] = timer.GetClientChannelUid();
      }
    }
    m_timers.push_back(std::move(timer));
  }
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Loaded %d timers", "LoadTimersInternal", static_cast<int>(m_timers.size()));
  return PVR_ERROR_NONE;
}

PVR_ERROR JellyfinRecordingManager::LoadSeriesTimersInternal() {
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  const Json::Value answer = client->SendGet("/LiveTv/SeriesTimers");
  const std::string baseUrl = client->GetBaseUrl();

  std::lock_guard<std::mutex> lock(m_dataMutex);
  if (!HasItemList(answer)) {
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - Failed to load series timers, keeping previous data",
                "LoadSeriesTimersInternal");
    return PVR_ERROR_BACKEND;
  }
  // Only the series containers are cleared: the in-progress maps belong to LoadTimersInternal and
  // must survive this load, which Reload runs right after it.
  m_seriesTimers.clear();
  m_seriesTimerIds.clear();

  for (const Json::Value& item : answer["Items"]) {
    const std::string id = TextMember(item, "Id");
    const int uid = GenerateUid(id);
    m_seriesTimerIds[uid] = id;

    PVRTimer timer;
    timer.SetClientIndex(static_cast<uint32_t>(uid));
    timer.SetTimerType(format::kTypeSeries);
    timer.SetTitle(TextMember(item, "Name"));
    // No status is read for a rule: it is shown as scheduled whatever its individual airings are
    // doing.
    timer.SetState(format::kStateScheduled);
    // "RecordAnyChannel" wins over the channel the rule was made from.
    const std::string channelId = ItemIdText(item, "ChannelId");
    const bool anyChannel = item.get("RecordAnyChannel", false).asBool();
    // A rule that names no channel is treated like one for any channel.
    timer.SetClientChannelUid(anyChannel || channelId.empty()
                                  ? format::kAnyChannel
                                  : utilities::GenerateChannelUid(TextMember(item, "ChannelName"), baseUrl, channelId));
    if (item.get("RecordNewOnly", false).asBool()) timer.SetPreventDuplicateEpisodes(1);
    // The null default for missing "Days" is not an array, so WeekDays turns it into all days.
    timer.SetWeekDays(WeekDays(item.get("Days", Json::Value())));
    ReadPaddings(item, timer);
    m_seriesTimers.push_back(std::move(timer));
  }
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Loaded %d series timers", "LoadSeriesTimersInternal",
              static_cast<int>(m_seriesTimers.size()));
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
