// JellyfinRecordingManager: the server's recordings loaded, handed to the
// host, looked up by guide entry and deleted.
#include <climits>
#include <exception>
#include <set>
#include <utility>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using mivu::addon::PVRRecording;
using utilities::Logger;
using utilities::LogLevel;
using timer_format::kTicksPerSecond;

// Limits the value to the int range, where a bare cast would wrap a large value into an unrelated
// one.
int ClampToInt(int64_t value) {
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Whole seconds, rounded toward zero. Anything that is not a 64-bit integer, null included, counts
// as 0.
int SecondsOfTicks(const Json::Value& ticks) { return ClampToInt(ticks.isInt64() ? ticks.asInt64() / kTicksPerSecond : 0); }

}  // namespace

PVR_ERROR JellyfinRecordingManager::LoadRecordings() {
  try {
    return LoadRecordingsInternal();
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing recording data: %s", "LoadRecordings", e.what());
    return PVR_ERROR_BACKEND;
  }
}

// Replaces the whole recording list with the server's answer in two passes: the first drops
// duplicates and collects the ids in progress, the second builds the entries. The recordings that
// were in progress before are then compared with the new state to find those that ended.
PVR_ERROR JellyfinRecordingManager::LoadRecordingsInternal() {
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  // Requested before the lock is taken, so the host can go on reading the old list while the
  // server answers.
  const Json::Value answer =
      client->SendGet("/LiveTv/Recordings?UserId=" + utilities::WebUtils::UrlEncode(client->GetUserId()) +
                      "&EnableImages=true&Fields=Overview,ChannelInfo,ProgramId,DateCreated,Genres");

  // Declared outside the locked block because the report is made after the lock is released.
  std::vector<EndedRecording> ended;
  {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    // Checked before anything is cleared, which is what keeps the old list intact when the request
    // fails.
    if (!HasItemList(answer)) {
      Logger::Log(LogLevel::LEVEL_WARNING, "%s - Failed to load recordings, keeping previous data",
                  "LoadRecordingsInternal");
      return PVR_ERROR_BACKEND;
    }
    // Takes the old map and leaves an empty one for BuildRecording to fill again; the old one is
    // needed below to see what has ended.
    const std::map<std::string, InProgressInfo> previous = std::exchange(m_inProgress, {});
    m_recordings.clear();
    m_inProgressIds.clear();

    // Points into the answer, which is const and outlives this block, so no item is copied.
    std::vector<const Json::Value*> kept;
    std::set<std::string> seen;
    for (const Json::Value& item : answer["Items"]) {
      const std::string id = TextMember(item, "Id");
      // The first item with an id wins and later ones are ignored. Items without an id share the
      // empty text, so at most one of them is kept.
      if (!seen.insert(id).second) continue;
      const std::string status = TextMember(item, "Status");
      Logger::Log(LogLevel::LEVEL_DEBUG, "%s - /LiveTv/Recordings item: %s, status=%s, id=%s", "LoadRecordingsInternal",
                  TextMember(item, "Name").c_str(), status.empty() ? "(none)" : status.c_str(), id.c_str());
      // All ids must be collected before the second pass, because BuildRecording looks them up to
      // decide whether an item is in progress.
      if (status == timer_format::kStatusInProgress) m_inProgressIds.insert(id);
      kept.push_back(&item);
    }
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Found %d recordings from /LiveTv/Recordings (%d in-progress)",
                "LoadRecordingsInternal", static_cast<int>(kept.size()), static_cast<int>(m_inProgressIds.size()));

    for (const Json::Value* item : kept) m_recordings.push_back(BuildRecording(*item, *client));
    // Has to follow the loop above, which refills m_inProgress.
    ended = TakeEndedRecordings(previous);
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Loaded %d recordings (%d in-progress)", "LoadRecordingsInternal",
                static_cast<int>(m_recordings.size()), static_cast<int>(m_inProgressIds.size()));
  }
  // Called without m_dataMutex, so the report cannot hold up or deadlock with code that needs the
  // recording data.
  ReportEndedRecordings(ended);
  return PVR_ERROR_NONE;
}

// Converts one server item for the host. The caller must hold m_dataMutex and have filled
// m_inProgressIds. Besides returning the recording, it notes an item in progress in m_inProgress
// when both its dates are known.
PVRRecording JellyfinRecordingManager::BuildRecording(const Json::Value& item, const JellyfinClient& client) {
  const std::string id = TextMember(item, "Id");
  const std::string name = TextMember(item, "Name");
  const bool inProgress = m_inProgressIds.count(id) != 0;
  PVRRecording recording;
  recording.SetRecordingId(id);
  recording.SetTitle(name);
  if (inProgress) recording.SetFlags(PVR_RECORDING_FLAG_IS_IN_PROGRESS);

  std::string programId = TextMember(item, "ProgramId");
  if (!programId.empty()) {
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Recording '%s' has ProgramId from API: %s", "LoadRecordingsInternal",
                name.c_str(), programId.c_str());
  } else if (inProgress) {
    // The timer maps are keyed by title, the only link used here between a recording and its
    // timer, so the titles must match exactly.
    const auto found = m_inProgressTimerPrograms.find(name);
    if (found == m_inProgressTimerPrograms.end()) {
      Logger::Log(LogLevel::LEVEL_WARNING, "%s - Recording '%s' (in-progress): no ProgramId found (API or timer map, %d entries)",
                  "LoadRecordingsInternal", name.c_str(), static_cast<int>(m_inProgressTimerPrograms.size()));
    } else {
      programId = found->second;
      Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Recording '%s' got ProgramId from timer cross-ref: %s",
                  "LoadRecordingsInternal", name.c_str(), programId.c_str());
    }
  }
  if (!programId.empty()) {
    // This is the id that HasRecordingForEpg and GetRecordingIdForEpg compare. Without a program
    // id it is left unset.
    recording.SetEPGEventId(static_cast<uint32_t>(GenerateUid(programId)));
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Recording '%s': SetEPGEventId(%u) from programId=%s",
                "LoadRecordingsInternal", name.c_str(), recording.GetEPGEventId(), programId.c_str());
  }
  if (item.isMember("EpisodeTitle")) recording.SetEpisodeName(TextMember(item, "EpisodeTitle"));
  if (item.isMember("Overview")) recording.SetPlot(TextMember(item, "Overview"));
  if (item.isMember("ChannelName")) recording.SetChannelName(TextMember(item, "ChannelName"));

  // Finished recordings are library items whose channel the server no
  // longer names ("ChannelId" null): their channel stays unknown.
  const std::string channelId = ItemIdText(item, "ChannelId");
  // 0 stands for an unknown channel: it triggers the timer lookup for a recording in progress, and
  // is not passed to the host if nothing better is found.
  int channelUid = 0;
  if (!channelId.empty() && channelId != "null" && m_channelLoader) channelUid = m_channelLoader->GetChannelUid(channelId);
  if (inProgress && channelUid == 0) {
    const auto found = m_inProgressTimerChannels.find(name);
    if (found != m_inProgressTimerChannels.end()) channelUid = found->second;
  }
  if (channelUid != 0) recording.SetChannelUid(channelUid);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Recording '%s': channelUid=%d, channelJfId=%s, inProgress=%d",
              "LoadRecordingsInternal", name.c_str(), channelUid, channelId.empty() ? "(none)" : channelId.c_str(),
              inProgress ? 1 : 0);

  // Finished recordings carry no "StartDate": the library item's creation
  // and its running time stand in.
  const bool hasStart = item.isMember("StartDate");
  // Null when the item has neither date; the recording time and the first-aired date are then both
  // left unset.
  const char* airedMember = hasStart ? "StartDate" : item.isMember("DateCreated") ? "DateCreated" : nullptr;
  if (airedMember != nullptr) recording.SetRecordingTime(ParseIso8601(TextMember(item, airedMember)));
  // Both dates are needed to work out a length: 20:00 to 21:30 gives 5400 seconds. Otherwise the
  // running time is used, and an item with neither keeps the default duration.
  if (hasStart && item.isMember("EndDate")) {
    const int64_t start = ParseIso8601(TextMember(item, "StartDate"));
    const int64_t end = ParseIso8601(TextMember(item, "EndDate"));
    recording.SetDuration(ClampToInt(end - start));
    // Remembers the planned end, so that the next load has something to compare when this
    // recording is no longer in progress.
    if (inProgress) m_inProgress[id] = InProgressInfo{name, end};
  } else if (item.isMember("RunTimeTicks")) {
    recording.SetDuration(SecondsOfTicks(item["RunTimeTicks"]));
  }
  const std::string imageTag = PrimaryImageTag(item);
  if (!imageTag.empty()) recording.SetIconPath(client.BuildImageUrl(id, imageTag));
  if (item.isMember("IndexNumber")) recording.SetEpisodeNumber(IntegerOrZero(item["IndexNumber"]));
  if (item.isMember("ParentIndexNumber")) recording.SetSeriesNumber(IntegerOrZero(item["ParentIndexNumber"]));
  if (item.isMember("ProductionYear")) recording.SetYear(IntegerOrZero(item["ProductionYear"]));
  if (airedMember != nullptr) {
    const std::string aired = TextMember(item, airedMember);
    // Keeps the date part alone: "2024-05-01T20:00:00Z" becomes "2024-05-01". A shorter text
    // cannot hold a full date and is left out.
    if (aired.size() >= 10) recording.SetFirstAired(aired.substr(0, 10));
  }
  // jsoncpp's get returns a value, not a reference into the item; binding it to a const reference
  // keeps that value alive until the method ends.
  const Json::Value& genres = item.get("Genres", Json::Value());
  // Only the first genre is passed on.
  if (genres.isArray() && !genres.empty()) recording.SetGenreDescription(genres[0].asString());
  const Json::Value& userData = item.get("UserData", Json::Value());
  if (userData.isObject()) {
    // The server's flag becomes a count of 1 or 0, matching what SetRecordingPlayCount sends back.
    recording.SetPlayCount(userData.get("Played", false).asBool() ? 1 : 0);
    if (userData.isMember("PlaybackPositionTicks"))
      recording.SetLastPlayedPosition(SecondsOfTicks(userData["PlaybackPositionTicks"]));
  }
  const std::string seriesName = TextMember(item, "SeriesName");
  if (!seriesName.empty()) recording.SetSeriesName(seriesName);
  return recording;
}

int JellyfinRecordingManager::GetRecordingsAmount() const {
  std::lock_guard<std::mutex> lock(m_dataMutex);
  return static_cast<int>(m_recordings.size());
}

PVR_ERROR JellyfinRecordingManager::GetRecordings(mivu::addon::PVRRecordingsResultSet& results) const {
  int count = 0;
  {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    for (const PVRRecording& recording : m_recordings) results.Add(recording);
    // Counted under the same lock as the copying, so the logged number matches what was added; the
    // logging itself happens after the release.
    count = static_cast<int>(m_recordings.size());
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - %d recordings", "GetRecordings", count);
  return PVR_ERROR_NONE;
}

bool JellyfinRecordingManager::HasRecordingForEpg(unsigned epgEventId, int channelUid) const {
  std::lock_guard<std::mutex> lock(m_dataMutex);
  return HasRecordingForEpgLocked(epgEventId, channelUid);
}

// The caller must hold m_dataMutex. Guide id and channel must both match, so a recording whose
// channel is unknown is not found under a real channel's uid.
bool JellyfinRecordingManager::HasRecordingForEpgLocked(unsigned epgEventId, int channelUid) const {
  for (const PVRRecording& recording : m_recordings)
    if (recording.GetEPGEventId() == epgEventId && recording.GetChannelUid() == channelUid) return true;
  return false;
}

// Returns the first match in list order, or an empty text when there is none.
std::string JellyfinRecordingManager::GetRecordingIdForEpg(unsigned epgEventId, int channelUid) const {
  std::lock_guard<std::mutex> lock(m_dataMutex);
  for (const PVRRecording& recording : m_recordings)
    if (recording.GetEPGEventId() == epgEventId && recording.GetChannelUid() == channelUid)
      return recording.GetRecordingId();
  return {};
}

// Tries up to two server deletions and fails only when both are refused. The local list is not
// edited here; the reload after a success brings it up to date.
PVR_ERROR JellyfinRecordingManager::DeleteRecording(const PVRRecording& recording) {
  const std::string id = recording.GetRecordingId();
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Deleting recording %s", "DeleteRecording", id.c_str());
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  // Done ahead of the requests, so the mark is already in place when a reload finds the recording
  // gone.
  MarkUserStopped(id);

  // The library refuses users without delete permission and recordings
  // still being written; the live-TV side then deletes it.
  if (!client->SendDelete("/Items/" + utilities::WebUtils::UrlEncode(id))) {
    Logger::Log(LogLevel::LEVEL_ERROR,
                "%s - The server refused to delete library item %s (no delete permission, or still recording); "
                "trying it as a live-TV recording",
                "DeleteRecording", id.c_str());
    if (!client->SendDelete("/LiveTv/Recordings/" + utilities::WebUtils::UrlEncode(id))) {
      Logger::Log(LogLevel::LEVEL_ERROR, "%s - The server refused to delete live-TV recording %s as well",
                  "DeleteRecording", id.c_str());
      return PVR_ERROR_BACKEND;
    }
  }
  // Runs with no lock held by this method, which matters because loading takes m_dataMutex itself.
  Reload();
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
