// Tunora: the stream properties of live channels (catch-up of a guide entry
// played as live among them) and of guide entries (their recording, else the
// channel's catch-up source).
#include <mivu/General.h>

#include "Tunora.h"
#include "tunora/LiveStreamProperties.h"
#include "tunora/jellyfin/ChannelOverrides.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/PlaybackPolicy.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/StreamUtils.h"
#include "tunora/utilities/Toast.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using mivu::addon::PVRStreamProperty;
using utilities::Logger;
using utilities::LogLevel;
using utilities::StreamUtils;
using utilities::WebUtils;

// Turns a channel or guide entry into the URL and player properties the host plays. Both paths
// copy the channel, derive its overrides, let the channel loader resolve a URL without the
// instance lock, and then append properties, with the play session id last. They share the
// catch-up controller, used under m_mutex: a guide entry prepared for timeshifted playback leaves
// state there that the channel request which follows picks up. A guide entry with a recording
// skips all this and takes the recording manager's properties.
constexpr uint32_t kCatchupPlayerMissing = 30866;

// Catch-up plays through the direct player, unlimited and unconverted.
void ForceCatchupPlayback(jellyfin::ChannelOverrides& overrides) {
  // These values replace whatever the channel's own properties asked for, so a forced remux,
  // transcode or bitrate limit on a channel has no effect on its catch-up.
  overrides.forceRemux = false;
  overrides.bitrateLimit = jellyfin::kUnlimitedBitrate;
  overrides.forceTranscode = false;
  overrides.inputstream = kDirectPlayer;
}

void AppendMap(const CatchupController::Properties& map, std::vector<PVRStreamProperty>& properties) {
  // Entries are added behind those already present; one of the same name is not replaced.
  for (const auto& [name, value] : map) properties.emplace_back(name, value);
}

// A live stream's URL and player; answers the URL played. One the server
// does not serve takes the channel's headers and live placeholders, and its
// kind is read from it; the server's streams are HLS.
std::string AppendLiveStream(const LivePlayerChoice& choice, data::Channel& channel, const std::string& url,
                             const utilities::Clock& clock, std::vector<PVRStreamProperty>& properties) {
  std::string playUrl = url;
  StreamType streamType = StreamType::HLS;
  if (!choice.serverStream) {
    // The URL is stored in the channel first because FormatLiveUrl is given channel.streamUrl. The
    // stream type is then read from the formatted result, as that is what will be played.
    channel.SetStreamURL(url);
    playUrl = CatchupController::FormatLiveUrl(channel.streamUrl, channel, clock);
    streamType = StreamUtils::GetStreamType(playUrl, "", false);
  }
  AppendLivePlayerProperties(choice, playUrl, streamType, properties);
  return playUrl;
}

}  // namespace

PVR_ERROR Tunora::GetChannelStreamProperties(const mivu::addon::PVRChannel& request, PVR_SOURCE,
                                             std::vector<PVRStreamProperty>& properties) {
  data::Channel channel(m_settings);
  bool catchup = false;
  std::shared_ptr<jellyfin::JellyfinChannelLoader> loader;
  {
    // The channel, the catch-up decision and the loader are taken under one lock so that they
    // belong together. The work afterwards uses the local copies, since resolving the stream must
    // not hold the lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_channels.GetChannel(request, m_currentChannel)) return PVR_ERROR_BACKEND;
    m_currentChannel.UpdateTo(channel);
    // The controller is null until a guide entry has first been prepared for catch-up, so it is
    // tested before use. A plain channel switch gives false here and plays live.
    catchup = m_catchupController && m_catchupController->IsFromTimeshiftedEpgTagCall() &&
              channel.IsCatchupSupported();
    loader = m_channelLoader;
  }

  jellyfin::ChannelOverrides overrides = jellyfin::ChannelOverrides::FromChannel(channel);
  if (catchup) {
    ForceCatchupPlayback(overrides);
  } else if (!overrides.inputstream) {
    overrides.inputstream = PlayerOfSetting(m_settings->GetInputStream());
  }
  // A missing loader gives an empty URL and so ends in the same error as a failed resolve.
  const std::string url = loader ? loader->ResolveLivePlayback(channel, overrides, catchup).url : std::string();
  if (url.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to resolve stream URL", "GetChannelStreamProperties");
    return PVR_ERROR_BACKEND;
  }

  const std::string baseUrl = m_settings->GetJellyfinBaseUrl();
  LivePlayerChoice choice;
  choice.catchup = catchup;
  // A URL that begins with the server's base address counts as the server's own stream, and so
  // does any URL while no base address is set. Other URLs get the channel's headers and
  // placeholders in AppendLiveStream.
  choice.serverStream = baseUrl.empty() || url.starts_with(baseUrl);
  choice.channelPlayer = channel.GetProperty("inputstream");
  choice.playerSetting = m_settings->GetInputStream();
  choice.timeshiftEnabled = m_settings->IsTimeshiftEnabled();

  // Exactly one of the two helpers appends the URL and player. The channel's own properties
  // follow, then the session tag.
  const std::string playUrl = choice.NeedsCatchupUrl() ? AppendChannelCatchup(channel, url, properties)
                                                        : AppendLiveStream(choice, channel, url, *m_clock, properties);
  AppendChannelProperties(channel.properties, properties);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Stream URL: %s", "GetChannelStreamProperties",
              WebUtils::RedactUrl(playUrl).c_str());
  TagStreamSession(properties);
  return PVR_ERROR_NONE;
}

std::string Tunora::AppendChannelCatchup(data::Channel& channel, const std::string& url,
                                         std::vector<PVRStreamProperty>& properties) {
  // The controller below works on this channel copy, so the resolved URL and the catch-up mode
  // must be in place before it is called.
  channel.SetStreamURL(url);
  channel.ConfigureCatchupMode();
  CatchupController::Properties map;
  std::string catchupUrl;
  std::string playUrl;
  {
    // The controller is shared with guide requests, so its three calls run under one lock and no
    // other request can change its state in between.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_catchupController->ProcessChannelForPlayback(channel, map);
    catchupUrl = m_catchupController->GetCatchupUrl(channel);
    // An empty catch-up URL is no error here: the controller's live URL is played instead.
    playUrl = catchupUrl.empty() ? m_catchupController->ProcessStreamUrl(channel) : catchupUrl;
  }
  AppendCatchupPlayerProperties(playUrl, channel.catchupTsStream, kDirectPlayer, properties);
  AppendMap(map, properties);
  Logger::Log(LogLevel::LEVEL_INFO, "%s - %s: %s (days=%d)", "GetChannelStreamProperties",
              catchupUrl.empty() ? "Live stream" : "Catchup stream", WebUtils::RedactUrl(playUrl).c_str(),
              channel.catchupDays);
  return playUrl;
}

PVR_ERROR Tunora::GetEPGTagStreamProperties(const mivu::addon::PVREPGTag& tag,
                                            std::vector<PVRStreamProperty>& properties) {
  // A recording of the programme plays first, even where catch-up could.
  if (const auto manager = RecordingManager()) {
    const std::string recordingId =
        manager->GetRecordingIdForEpg(tag.GetUniqueBroadcastId(), static_cast<int>(tag.GetUniqueChannelId()));
    if (!recordingId.empty()) {
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Playing recording %s for EPG '%s'", "GetEPGTagStreamProperties",
                  recordingId.c_str(), tag.GetTitle().c_str());
      // Only the id is filled in, as the host passed a guide entry and not a recording.
      mivu::addon::PVRRecording recording;
      recording.SetRecordingId(recordingId);
      const PVR_ERROR result = manager->GetRecordingStreamProperties(recording, properties);
      if (result == PVR_ERROR_NONE) TagStreamSession(properties);
      // A failure is returned as it is; a programme with a recording does not fall back to
      // catch-up.
      return result;
    }
  }

  data::Channel channel(m_settings);
  if (!GetChannel(static_cast<int>(tag.GetUniqueChannelId()), channel) || !channel.IsCatchupSupported())
    return PVR_ERROR_FAILURE;

  std::string version;
  bool enabled = false;
  // An installed but disabled player fails like a missing one. The check comes before the stream
  // is resolved, so the user gets the notification without a playback being set up in vain.
  if (!mivu::QueryInstalledAddon(kDirectPlayer, version, enabled) || !enabled) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Catchup needs %s installed and enabled", "GetEPGTagStreamProperties",
                kDirectPlayer);
    utilities::Toast::Error(kCatchupPlayerMissing);
    return PVR_ERROR_FAILURE;
  }

  jellyfin::ChannelOverrides overrides = jellyfin::ChannelOverrides::FromChannel(channel);
  ForceCatchupPlayback(overrides);
  const std::shared_ptr<jellyfin::JellyfinChannelLoader> loader = ChannelLoader();
  if (!loader) return PVR_ERROR_FAILURE;
  const std::string url = loader->ResolveLivePlayback(channel, overrides, true).url;
  if (url.empty()) return PVR_ERROR_FAILURE;
  channel.SetStreamURL(url);
  channel.ConfigureCatchupMode();

  CatchupController::Properties map;
  std::string catchupUrl;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Created at the first guide catch-up and kept as a member, because the channel request that
    // follows reads its state.
    if (!m_catchupController) m_catchupController = std::make_unique<CatchupController>(m_settings, m_clock);
    // A VOD channel counts as timeshifted even when it does not declare timeshifting. With the
    // play-as-live setting off, the entry is played as a plain video in either case.
    const bool timeshifted =
        channel.catchupSupportsTimeshifting || channel.catchupMode == CatchupMode::VOD;
    if (m_settings->CatchupPlayEpgAsLive() && timeshifted)
      m_catchupController->ProcessEPGTagForTimeshiftedPlayback(tag, channel, map);
    else
      m_catchupController->ProcessEPGTagForVideoPlayback(tag, channel, map);
    catchupUrl = m_catchupController->GetCatchupUrl(channel);
  }
  // Unlike the channel path there is no live URL to fall back on, since the user picked a
  // particular programme. Nothing has been appended to properties yet.
  if (catchupUrl.empty()) {
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - No catchup URL for '%s'", "GetEPGTagStreamProperties",
                tag.GetTitle().c_str());
    return PVR_ERROR_FAILURE;
  }
  AppendCatchupPlayerProperties(catchupUrl, channel.catchupTsStream, kDirectPlayer, properties);
  AppendMap(map, properties);
  Logger::Log(LogLevel::LEVEL_INFO, "%s - EPG catchup for '%s' on '%s': %s", "GetEPGTagStreamProperties",
              tag.GetTitle().c_str(), channel.channelName.c_str(), WebUtils::RedactUrl(catchupUrl).c_str());
  TagStreamSession(properties);
  return PVR_ERROR_NONE;
}

bool Tunora::OpenLiveStream(const mivu::addon::PVRChannel& channel) {
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Opening live stream for channel UID %d", "OpenLiveStream",
              static_cast<int>(channel.GetUniqueId()));
  // Opening succeeds for any channel and sets nothing up; the stream is described by the
  // properties handed out earlier.
  return true;
}

void Tunora::CloseLiveStream() {
  Logger::Log(LogLevel::LEVEL_INFO, "%s - CloseLiveStream called by Mivu", "CloseLiveStream");
  // The loader ends its own stream; the pointer is copied, so the instance lock is free during the
  // call.
  if (const auto loader = ChannelLoader()) loader->CloseLiveStream();
}

void Tunora::TagStreamSession(std::vector<PVRStreamProperty>& properties) {
  // Serves live, catch-up and recording playback alike. Without a loader or a session id the
  // property is left out and not sent empty.
  const auto loader = ChannelLoader();
  if (!loader) return;
  const std::string playSessionId = loader->GetPlaySessionId();
  if (!playSessionId.empty()) properties.emplace_back("tivra-pvr.playsessionid", playSessionId);
}

}  // namespace tunora
