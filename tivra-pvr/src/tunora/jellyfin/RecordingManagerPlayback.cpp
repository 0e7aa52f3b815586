// JellyfinRecordingManager: a recording's watched state and resume position
// on the server, and its commercial breaks.
#include <exception>

#include "tunora/InstanceSettings.h"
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

using timer_format::kTicksPerMillisecond;
using timer_format::kTicksPerSecond;

}  // namespace

// The server call is a plain watched switch: a count below 1 deletes the played mark, and 1 or
// more sets it. The number itself is not sent, so 3 has the same effect as 1.
PVR_ERROR JellyfinRecordingManager::SetRecordingPlayCount(const PVRRecording& recording, int count) {
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  const std::string id = recording.GetRecordingId();
  const std::string path = "/UserPlayedItems/" + utilities::WebUtils::UrlEncode(id) + "?userId=" + utilities::WebUtils::UrlEncode(client->GetUserId());
  bool done = false;
  if (count < 1) {
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Marking unwatched: %s", "SetRecordingPlayCount", id.c_str());
    done = client->SendDelete(path);
  } else {
    Logger::Log(LogLevel::LEVEL_INFO, "%s - Marking watched: %s", "SetRecordingPlayCount", id.c_str());
    done = client->SendPostExpectSuccess(path, "{}");
  }
  return done ? PVR_ERROR_NONE : PVR_ERROR_BACKEND;
}

PVR_ERROR JellyfinRecordingManager::SetRecordingLastPlayedPosition(const PVRRecording& recording,
                                                                   int lastPlayedPosition) {
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  const std::string id = recording.GetRecordingId();
  // A negative position is stored as 0, the start of the recording.
  const int seconds = lastPlayedPosition < 0 ? 0 : lastPlayedPosition;
  Json::Value body(Json::objectValue);
  // Widened before multiplying, so that the tick count is worked out in 64 bits.
  body["PlaybackPositionTicks"] = static_cast<Json::Int64>(seconds) * kTicksPerSecond;
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Setting resume position %ds for %s", "SetRecordingLastPlayedPosition",
              seconds, id.c_str());
  return client->SendPostExpectSuccess("/UserItems/" + utilities::WebUtils::UrlEncode(id) + "/UserData?userId=" + utilities::WebUtils::UrlEncode(client->GetUserId()),
                                       WriteCompactJson(body))
             ? PVR_ERROR_NONE
             : PVR_ERROR_BACKEND;
}

// The host gets no position from this call. BuildRecording already puts the server's position on
// each recording that has one, so a fresh value arrives with the next load.
PVR_ERROR JellyfinRecordingManager::GetRecordingLastPlayedPosition(const PVRRecording& /*recording*/,
                                                                   int& lastPlayedPosition) {
  lastPlayedPosition = -1;
  return PVR_ERROR_UNSUPPORTED;
}

// Keeps exceptions from reaching the host. The internal method may throw after it has added some
// breaks, so the list is emptied and the host never gets part of a result together with an error.
PVR_ERROR JellyfinRecordingManager::GetRecordingEdl(const PVRRecording& recording,
                                                    std::vector<mivu::addon::PVREDLEntry>& entries) {
  try {
    return GetRecordingEdlInternal(recording, entries);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception reading commercial breaks: %s", "GetRecordingEdl", e.what());
    entries.clear();
    return PVR_ERROR_BACKEND;
  }
}

PVR_ERROR JellyfinRecordingManager::GetRecordingEdlInternal(const PVRRecording& recording,
                                                            std::vector<mivu::addon::PVREDLEntry>& entries) {
  // Only mode 1 hands breaks to the host. In other modes the answer is success with nothing added,
  // not an error.
  if (!m_settings->IsMediaSegmentsEnabled() || m_settings->GetSkipCommercialMode() != 1) return PVR_ERROR_NONE;
  const std::string id = recording.GetRecordingId();
  {
    // Held just for the lookup and released before the request below, so a slow server does not
    // block other users of the recording data.
    std::lock_guard<std::mutex> lock(m_dataMutex);
    if (m_inProgressIds.count(id) != 0) {
      Logger::Log(LogLevel::LEVEL_DEBUG,
                  "%s - recording %s is still being written: the service script skips its breaks",
                  "GetRecordingEdlInternal", id.c_str());
      return PVR_ERROR_NONE;
    }
  }
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;
  const Json::Value answer = client->SendGet("/MediaSegments/" + utilities::WebUtils::UrlEncode(id) + "?includeSegmentTypes=Commercial");
  // An answer without a list means there are no breaks to report, so it is not passed on as a
  // failure.
  if (!HasItemList(answer)) return PVR_ERROR_NONE;

  for (const Json::Value& segment : answer["Items"]) {
    // The type is checked again here, so a segment of another kind is left out even if the server
    // ignores the filter in the query.
    if (!segment.isObject() || segment.get("Type", "").asString() != "Commercial") continue;
    int64_t start = 0;
    int64_t end = 0;
    try {
      // Converts ticks to whole milliseconds, dropping the remainder. A missing member counts as
      // 0; one that cannot be read as an integer throws, and only that segment is skipped.
      start = segment.get("StartTicks", 0).asInt64() / kTicksPerMillisecond;
      end = segment.get("EndTicks", 0).asInt64() / kTicksPerMillisecond;
    } catch (const std::exception& e) {
      Logger::Log(LogLevel::LEVEL_WARNING, "%s - skipping a malformed segment of recording %s: %s",
                  "GetRecordingEdlInternal", id.c_str(), e.what());
      continue;
    }
    // Drops empty and reversed segments, which includes one so short that both ends fall in the
    // same millisecond.
    if (start >= end) continue;
    mivu::addon::PVREDLEntry entry;
    entry.SetStart(start);
    entry.SetEnd(end);
    entry.SetType(PVR_EDL_TYPE_COMBREAK);
    entries.push_back(entry);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - %d commercial breaks for recording %s", "GetRecordingEdlInternal",
              static_cast<int>(entries.size()), id.c_str());
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
