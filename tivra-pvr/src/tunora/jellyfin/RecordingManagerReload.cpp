// JellyfinRecordingManager: the reload of timers, series timers and
// recordings with its change bits, and the report of recordings that ended.
#include <mivu/LocalizedStrings.h>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/TimerFormat.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Toast.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
namespace format = timer_format;

// How long a user's stop or delete silences the end report.
constexpr int64_t kUserStopSeconds = 300;
// A recording that ends more than this before its scheduled end stopped early.
constexpr int64_t kEarlyStopSeconds = 120;

}  // namespace

int JellyfinRecordingManager::Reload() {
  // Each load logs its own failure; a failed one keeps its list and the
  // next still runs.
  LoadTimers();
  LoadSeriesTimers();
  LoadRecordings();

  std::lock_guard<std::mutex> lock(m_dataMutex);
  // A timer the server still calls recording, without its recording, is
  // scheduled for the host and for the change test alike.
  for (mivu::addon::PVRTimer& timer : m_timers) {
    if (timer.GetState() == format::kStateRecording && timer.GetEPGUid() != 0 &&
        !HasRecordingForEpgLocked(timer.GetEPGUid(), timer.GetClientChannelUid()))
      timer.SetState(format::kStateScheduled);
  }
  const uint64_t timersFingerprint = FingerprintTimerLists();
  const uint64_t recordingsFingerprint = FingerprintRecordingList();
  int result = format::kTimersChanged | format::kRecordingsChanged;
  if (m_fingerprinted) {
    result = (timersFingerprint != m_timersFingerprint ? format::kTimersChanged : 0) |
             (recordingsFingerprint != m_recordingsFingerprint ? format::kRecordingsChanged : 0);
  }
  m_timersFingerprint = timersFingerprint;
  m_recordingsFingerprint = recordingsFingerprint;
  m_fingerprinted = true;
  return result;
}

std::vector<JellyfinRecordingManager::EndedRecording> JellyfinRecordingManager::TakeEndedRecordings(
    const std::map<std::string, InProgressInfo>& previous) {
  const int64_t now = Now();
  std::erase_if(m_userStopped, [now](const auto& mark) { return now - mark.second > kUserStopSeconds; });
  std::vector<EndedRecording> ended;
  for (const auto& [id, info] : previous) {
    if (m_inProgressIds.count(id) != 0) continue;
    if (m_userStopped.count(id) != 0 || m_userStopped.count(info.name) != 0) {
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Recording '%s' stopped on user request, not reporting",
                  "LoadRecordingsInternal", info.name.c_str());
      continue;
    }
    ended.push_back({id, info});
  }
  return ended;
}

void JellyfinRecordingManager::ReportEndedRecordings(const std::vector<EndedRecording>& ended) {
  if (ended.empty()) return;
  const std::string playingItemId = m_channelLoader ? m_channelLoader->GetPlayingItemId() : std::string();
  const int64_t now = Now();
  for (const EndedRecording& recording : ended) {
    const int64_t early = recording.info.endTime - now;
    if (early > kEarlyStopSeconds) {
      Logger::Log(LogLevel::LEVEL_WARNING, "%s - Recording '%s' stopped %ld min before its scheduled end",
                  "LoadRecordingsInternal", recording.info.name.c_str(), static_cast<long>(early / 60));
      utilities::Toast::Warning(mivu::addon::GetLocalizedString(format::kRecordingStoppedEarlyStringId) + ": " +
                                recording.info.name);
    } else if (!playingItemId.empty() && playingItemId == recording.id) {
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Recording '%s' finished while being watched", "LoadRecordingsInternal",
                  recording.info.name.c_str());
      utilities::Toast::Info(mivu::addon::GetLocalizedString(format::kFinishedWhileWatchedStringId) + ": " +
                             recording.info.name);
    }
  }
}

}  // namespace tunora::jellyfin
