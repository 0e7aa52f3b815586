// JellyfinRecordingManager: the stream properties with which the host's
// player plays a recording, finished or still being written.
#include "tunora/InstanceSettings.h"
#include "tunora/LiveStreamProperties.h"
#include "tunora/data/Channel.h"
#include "tunora/jellyfin/ChannelOverrides.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using mivu::addon::PVRRecording;
using utilities::Logger;
using utilities::LogLevel;

}  // namespace

// Builds the URL and player properties for one recording, depending on whether it is still being
// written. That state, the recording's channel uid and the channel lookup are read together under
// m_dataMutex; the lookup call and the URL building follow after the lock is released. A URL that
// cannot be built ends the call before any property is added.
PVR_ERROR JellyfinRecordingManager::GetRecordingStreamProperties(
    const PVRRecording& recording, std::vector<mivu::addon::PVRStreamProperty>& properties) {
  const std::string id = recording.GetRecordingId();
  bool inProgress = false;
  int channelUid = 0;
  ChannelLookup lookup;
  {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    inProgress = m_inProgressIds.count(id) != 0;
    if (inProgress) {
      for (const PVRRecording& known : m_recordings) {
        if (known.GetRecordingId() != id) continue;
        // If the recording is not in the list, the uid stays 0 and the channel lookup below is
        // skipped.
        channelUid = known.GetChannelUid();
        break;
      }
    }
    // The callback is copied so that it can run without the lock; if it called back into a method
    // that takes this non-recursive mutex, it would deadlock.
    lookup = m_channelLookup;
  }
  // A recording being written plays as its channel would; a finished one
  // plays with no channel choices.
  ChannelOverrides overrides;
  if (inProgress && lookup && channelUid >= 1) {
    data::Channel channel(m_settings);
    // A failed lookup is no error: the recording then plays with default overrides.
    if (lookup(channelUid, channel)) overrides = ChannelOverrides::FromChannel(channel);
  }
  const std::string url = m_channelLoader->GetRecordingStreamUrl(id, inProgress, overrides);
  if (url.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to get recording stream URL for %s", "GetRecordingStreamProperties",
                id.c_str());
    return PVR_ERROR_BACKEND;
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Recording stream URL (id=%s, inProgress=%d): %s",
              "GetRecordingStreamProperties", id.c_str(), inProgress ? 1 : 0,
              utilities::WebUtils::RedactUrl(url).c_str());
  properties.emplace_back("streamurl", url);
  properties.emplace_back("isrealtimestream", inProgress ? "true" : "false");
  // Only a setting of 0 selects the streaming player, and only during recording; otherwise no
  // input stream is named.
  if (inProgress && m_settings->GetInProgressInputStream() == 0) {
    properties.emplace_back("inputstream", kStreamingPlayer);
    properties.emplace_back("mimetype", "application/vnd.apple.mpegurl");
    properties.emplace_back(std::string(kStreamingPlayer) + ".manifest_type", "hls");
    properties.emplace_back(std::string(kStreamingPlayer) + ".play_timeshift_buffer", "true");
  }
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
