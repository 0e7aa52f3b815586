// Tunora: what the backend offers, channels, groups and the guide.
#include <mivu/LocalizedStrings.h>
#include <mivu/pvr/ResultSets.h>

#include "Tunora.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

// Answers the host's questions about the backend, its channels, groups and guide. Channel and
// group lists come from tables in memory, read under m_mutex because a reload swaps in fresh ones
// under the same lock. Guide data and drive space are asked of the server instead, through a
// shared pointer copied beforehand, so that no instance lock is held while the request runs. The
// two checks on guide entries work on a copy of the channel, and playability also consults the
// recording manager.
constexpr int64_t kSecondsPerDay = 86400;
constexpr uint32_t kAdapterStatusString = 186;

}  // namespace

// The answers are fixed and depend on neither login nor settings. The host may therefore ask for
// recordings or timers before a login, and those methods have to cope with a missing manager.
// Radio is declined here, in line with the early returns for radio below.
PVR_ERROR Tunora::GetCapabilities(mivu::addon::PVRCapabilities& capabilities) {
  capabilities.SetSupportsEPG(true);
  capabilities.SetSupportsTV(true);
  capabilities.SetSupportsRadio(false);
  capabilities.SetSupportsRecordings(true);
  capabilities.SetSupportsTimers(true);
  capabilities.SetSupportsChannelGroups(true);
  capabilities.SetSupportsRecordingPlayCount(true);
  capabilities.SetSupportsLastPlayedPosition(true);
  capabilities.SetSupportsRecordingEdl(true);
  capabilities.SetSupportsRecordingsRename(false);
  capabilities.SetSupportsRecordingsLifetimeChange(false);
  capabilities.SetSupportsDescrambleInfo(false);
  capabilities.SetSupportsProviders(false);
  capabilities.SetSupportsRecordingsDelete(true);
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetBackendName(std::string& name) {
  name = "Tivra PVR";
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetBackendVersion(std::string& version) {
  version = "23.0.0";
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetConnectionString(std::string& connection) {
  // Shown by the host: a password in the address stays hidden.
  connection = utilities::WebUtils::RedactUrl(m_settings->GetJellyfinBaseUrl());
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetDriveSpace(uint64_t& total, uint64_t& used) {
  const std::shared_ptr<jellyfin::JellyfinClient> client = m_sharedClient.Get();
  // A client can exist without a login, so the token is checked as well before the server is
  // asked.
  if (!client || m_settings->GetJellyfinAccessToken().empty()) return PVR_ERROR_UNSUPPORTED;
  uint64_t totalBytes = 0;
  uint64_t usedBytes = 0;
  if (!client->GetStorageInfo(totalBytes, usedBytes)) return PVR_ERROR_UNSUPPORTED;
  // Bytes become KiB by a shift of 10, which drops the remainder: 1,048,576 bytes give 1024, and
  // 1,500 bytes give 1. The caller's values are written after the request succeeded, so a failure
  // leaves them untouched.
  total = totalBytes >> 10;
  used = usedBytes >> 10;
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetChannelsAmount(int& amount) {
  std::lock_guard<std::mutex> lock(m_mutex);
  amount = m_channels.GetChannelsAmount();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetChannels(bool radio, mivu::addon::PVRChannelsResultSet& results) {
  // A request for radio succeeds with nothing added, so the host sees an empty list and not an
  // error.
  if (radio) return PVR_ERROR_NONE;
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channels.GetChannels(results, false);
}

PVR_ERROR Tunora::GetSignalStatus(int, mivu::addon::PVRSignalStatus& status) {
  status.SetAdapterName("Tivra Jellyfin PVR");
  status.SetAdapterStatus(mivu::addon::GetLocalizedString(kAdapterStatusString, ""));
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetChannelGroupsAmount(int& amount) {
  std::lock_guard<std::mutex> lock(m_mutex);
  amount = m_channelGroups.GetChannelGroupsAmount();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetChannelGroups(bool radio, mivu::addon::PVRChannelGroupsResultSet& results) {
  if (radio) return PVR_ERROR_NONE;
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channelGroups.GetChannelGroups(results, false);
}

PVR_ERROR Tunora::GetChannelGroupMembers(const mivu::addon::PVRChannelGroup& group,
                                         mivu::addon::PVRChannelGroupMembersResultSet& results) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channelGroups.GetChannelGroupMembers(group, results);
}

PVR_ERROR Tunora::GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                                   mivu::addon::PVREPGTagsResultSet& results) {
  // The copied pointer keeps this loader alive until LoadEpg returns, even if the member is
  // replaced meanwhile.
  const std::shared_ptr<jellyfin::JellyfinChannelLoader> loader = ChannelLoader();
  // Before the first successful login the guide is empty, which is not reported as an error.
  if (!loader) return PVR_ERROR_NONE;
  return loader->LoadEpg(channelUid, static_cast<std::time_t>(start), static_cast<std::time_t>(end), results);
}

// The limit is accepted but not stored: the range to load arrives with each GetEPGForChannel call.
PVR_ERROR Tunora::SetEPGMaxPastDays(int) { return PVR_ERROR_NONE; }

PVR_ERROR Tunora::SetEPGMaxFutureDays(int) { return PVR_ERROR_NONE; }

PVR_ERROR Tunora::IsEPGTagRecordable(const mivu::addon::PVREPGTag& tag, bool& recordable) {
  data::Channel channel(m_settings);
  // An entry is refused only when its channel is found and the property is exactly "true". An
  // unknown channel, a missing property or another spelling such as "TRUE" leaves it recordable.
  recordable = !(GetChannel(static_cast<int>(tag.GetUniqueChannelId()), channel) &&
                 channel.GetProperty("tivra-disable-pvr") == "true");
  return PVR_ERROR_NONE;
}

// A past programme inside the channel's catch-up window plays from the
// catch-up source; otherwise only an existing recording makes it playable.
PVR_ERROR Tunora::IsEPGTagPlayable(const mivu::addon::PVREPGTag& tag, bool& playable) {
  playable = false;
  data::Channel channel(m_settings);
  if (GetChannel(static_cast<int>(tag.GetUniqueChannelId()), channel) && channel.IsCatchupSupported()) {
    const int64_t now = m_clock->WallTime();
    // With catchupDays 3 the window opens 259,200 seconds before now. The cast comes before the
    // multiplication so that it is done in 64 bits.
    const int64_t windowStart = now - static_cast<int64_t>(channel.catchupDays) * kSecondsPerDay;
    // Both ends are inclusive, and a programme that has not started yet never qualifies for
    // catch-up.
    if (tag.GetStartTime() <= now && tag.GetStartTime() >= windowStart) {
      // When the setting asks for finished programmes, one still running is not rejected here; it
      // falls through to the recording check below.
      if (!m_settings->CatchupOnlyOnFinishedProgrammes() || tag.GetEndTime() < now) {
        playable = true;
        return PVR_ERROR_NONE;
      }
    }
  }
  // Without a manager playable keeps the false set at the top.
  if (const auto manager = RecordingManager())
    playable = manager->HasRecordingForEpg(tag.GetUniqueBroadcastId(), static_cast<int>(tag.GetUniqueChannelId()));
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::OnSystemSleep() {
  m_connectionManager->OnSleep();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::OnSystemWake() {
  m_connectionManager->OnWake();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::OnPowerSavingActivated() { return PVR_ERROR_NONE; }

PVR_ERROR Tunora::OnPowerSavingDeactivated() { return PVR_ERROR_NONE; }

}  // namespace tunora
