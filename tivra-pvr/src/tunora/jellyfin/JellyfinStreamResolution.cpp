// JellyfinChannelLoader: live, catch-up and recording playback resolved into
// stream URLs, with the playback session they start.
#include <algorithm>
#include <exception>
#include <string_view>

#include "tunora/data/Channel.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/PlaybackPolicy.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

// Compared with a live channel's inputstream override to set the third argument of
// PostProcessTranscodingUrl; recordings pass true there whatever the override says.
constexpr const char* kVantorPlayer = "inputstream.vantor";

// Adds the access token that the player needs to a URL of the server's own
// origin that has none yet. It goes into the query, ahead of any fragment
// or "|" player options, which never reach the server.
void AppendApiKey(std::string& url, const std::string& baseUrl, const std::string& token) {
  // A stream on another host must not receive the server's token, so its URL stays as it is.
  if (!WebUtils::IsOnOrigin(url, baseUrl)) return;
  // find_first_of gives npos when there is neither fragment nor options; min turns that into the
  // end of the URL, a valid place to insert.
  const size_t queryEnd = std::min(url.find_first_of("#|"), url.size());
  const std::string_view request(url.data(), queryEnd);
  if (request.find("ApiKey=") != std::string_view::npos) return;
  const char separator = request.find('?') == std::string_view::npos ? '?' : '&';
  url.insert(queryEnd, separator + ("ApiKey=" + token));
}

// Control characters or spaces would split the player's request and our
// log lines; such text is no URL to play.
bool IsPlayableUrlText(std::string_view url) {
  // Compared as unsigned because a plain char may be signed: UTF-8 bytes from 0x80 up would then
  // be negative and count as control characters. Empty text passes, so callers test for that
  // themselves.
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace

// What the item and recording entry points hand to ResolveServerStream. Both fill it by position,
// so the order of the members must match their braces.
struct JellyfinChannelLoader::ServerStreamRequest {
  std::string itemId;
  // For a recording: its channel's overrides as adjusted for recordings.
  ChannelOverrides overrides;
  bool recording = false;
  bool inProgress = false;
};

LivePlaybackResult JellyfinChannelLoader::ResolveLivePlayback(const data::Channel& channel,
                                                              const ChannelOverrides& overrides, bool catchup) {
  const bool hasPlaylistUrl = !channel.referenceUrl.empty();
  if (catchup && !hasPlaylistUrl) return {};
  const ForcingValues forcing = ForcingValues::Of(overrides, *m_settings);
  // Catch-up takes the playlist URL whatever is forced. For live, forced direct play wins over the
  // other two; remux or transcode without it goes to the server; with nothing forced the playlist
  // URL is used.
  if (hasPlaylistUrl && (catchup || forcing.directPlay || (!forcing.remux && !forcing.transcode))) {
    std::string url = channel.referenceUrl;
    RewriteLocalhost(url);
    // Ends the previous session and records the new one, since this path never reaches
    // ResolveServerStream. It takes m_sessionMutex itself, so the lock must not be held here.
    WritePlaylistSessionFile(channel.jellyfinId);
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Playlist direct play: %s", "ResolveLivePlayback",
                WebUtils::RedactUrl(url).c_str());
    return {url, true};
  }
  if (channel.jellyfinId.empty()) return {};
  return {GetItemStreamUrl(channel.jellyfinId, overrides), false};
}

// JsonCpp throws when a value has an unexpected type, such as asString on an object. Callers get
// an empty URL instead of the exception.
std::string JellyfinChannelLoader::GetItemStreamUrl(const std::string& itemId, const ChannelOverrides& overrides) {
  try {
    return GetItemStreamUrlInternal(itemId, overrides);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing PlaybackInfo: %s", "GetItemStreamUrl", e.what());
    return {};
  }
}

std::string JellyfinChannelLoader::GetLiveStreamUrl(const std::string& itemId, const ChannelOverrides& overrides) {
  return GetItemStreamUrl(itemId, overrides);
}

std::string JellyfinChannelLoader::GetRecordingStreamUrl(const std::string& recordingId, bool inProgress,
                                                         const ChannelOverrides& overrides) {
  try {
    return GetRecordingStreamUrlInternal(recordingId, inProgress, overrides);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing PlaybackInfo: %s", "GetRecordingStreamUrl", e.what());
    return {};
  }
}

std::string JellyfinChannelLoader::GetItemStreamUrlInternal(const std::string& itemId,
                                                            const ChannelOverrides& overrides) {
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Getting stream URL for item %s", "GetItemStreamUrlInternal",
              itemId.c_str());
  return ResolveServerStream({itemId, overrides, false, false});
}

// A recording still being recorded is remuxed, never played directly.
std::string JellyfinChannelLoader::GetRecordingStreamUrlInternal(const std::string& recordingId, bool inProgress,
                                                                 const ChannelOverrides& overrides) {
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Getting recording stream URL for %s", "GetRecordingStreamUrlInternal",
              recordingId.c_str());
  // The adjusted copy shapes both the device profile and the forcing values in
  // ResolveServerStream, so the request and the handling of its answer agree.
  ChannelOverrides adjusted = overrides;
  if (inProgress) {
    adjusted.forceRemux = true;
    adjusted.forceDirectPlay = false;
  }
  return ResolveServerStream({recordingId, adjusted, true, inProgress});
}

std::string JellyfinChannelLoader::ResolveServerStream(const ServerStreamRequest& request) {
  const char* function = request.recording ? "GetRecordingStreamUrlInternal" : "GetItemStreamUrlInternal";
  // The old session goes before the request, so a refusal or an empty answer leaves no stale ids
  // behind. CloseLiveStream takes m_sessionMutex, which is not recursive, so this has to stay
  // ahead of the lock below.
  CloseLiveStream();
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return {};

  Json::Value profile = BuildDeviceProfile(request.overrides);
  if (request.recording) {
    // With no direct play profile to match, the server is left with a transcoding URL as its way
    // to deliver the unfinished file.
    if (request.inProgress) profile["DirectPlayProfiles"] = Json::Value(Json::arrayValue);
    for (Json::Value& transcoding : profile["TranscodingProfiles"]) transcoding["MinSegments"] = "3";
  }
  Json::Value body;
  body["UserId"] = client->GetUserId();
  body["DeviceProfile"] = std::move(profile);
  // Lets the server open the live stream within this request; its LiveStreamId then comes with the
  // media source read below.
  body["AutoOpenLiveStream"] = true;
  const int32_t bitrateLimit = RequestBitrateLimit(request.overrides, *m_settings);
  const std::string bodyText = WriteCompactJson(body);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - PlaybackInfo request body: %s", function, bodyText.c_str());
  // Sent without the session lock, so GetPlaySessionId does not wait for the network.
  const Json::Value answer =
      client->SendPost("/Items/" + WebUtils::UrlEncode(request.itemId) + "/PlaybackInfo", bodyText);

  // A server that refuses playback says why in an error code.
  const std::string errorCode = answer.isObject() ? answer.get("ErrorCode", "").asString() : std::string();
  if (!errorCode.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - PlaybackInfo refused for %s: %s", function, request.itemId.c_str(),
                errorCode.c_str());
    return {};
  }
  // Looking up a key in a JSON value that is neither object nor null throws, hence the test first.
  // The null singleton is static, so the reference stays valid, and a missing or null list ends in
  // the branch below.
  const Json::Value& sources = answer.isObject() ? answer["MediaSources"] : Json::Value::nullSingleton();
  if (!sources.isArray() || sources.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR,
                request.recording ? "%s - PlaybackInfo returned no media sources for recording %s"
                                  : "%s - PlaybackInfo returned no media sources for item %s",
                function, request.itemId.c_str());
    return {};
  }
  // Only the first source is used. It refers into answer, which must therefore outlive it.
  const Json::Value& source = sources[0];
  const std::string baseUrl = client->GetBaseUrl();
  const std::string& token = client->GetAccessToken();
  const ForcingValues forcing = ForcingValues::Of(request.overrides, *m_settings);

  // Held to the end of the method, so the session members and the record written from them belong
  // to one playback. Nothing called from here on may take m_sessionMutex.
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  m_maxStreamingBitrate = bitrateLimit;
  // isInt also fails for numbers beyond the int range, so a Bitrate of 3000000000 is stored as 0,
  // like a missing one, where asInt would throw.
  m_sourceBitrate = source["Bitrate"].isInt() ? source["Bitrate"].asInt() : 0;
  m_liveStreamId = source.get("LiveStreamId", "").asString();
  m_playSessionId = answer.get("PlaySessionId", "").asString();
  m_mediaSourceId = source.get("Id", "").asString();
  m_itemId = request.itemId;
  m_inProgress = request.inProgress;
  // Only a path on the server is a transcoding URL to follow.
  const std::string transcodingUrl = source.get("TranscodingUrl", "").asString();
  // An empty URL fails this test too and means direct play; the warning below is only for one that
  // was given but rejected.
  const bool transcoded = transcodingUrl.starts_with('/') && IsPlayableUrlText(transcodingUrl);
  if (!transcodingUrl.empty() && !transcoded)
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - Ignoring a transcoding URL that is not a server path", function);
  m_playMethod = transcoded ? "Transcode" : "DirectPlay";

  std::string url;
  if (request.recording) {
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - LiveStreamId: %s, PlayMethod: %s, TranscodingUrl: %s", function,
                m_liveStreamId.c_str(), m_playMethod.c_str(), transcoded ? "present" : "absent");
    url = transcoded ? PostProcessTranscodingUrl(baseUrl, transcodingUrl, true, forcing.transcode, forcing.remux)
                     : baseUrl + "/Videos/" + WebUtils::UrlEncode(request.itemId) + "/stream?static=true&ApiKey=" +
                           token;
  } else {
    Logger::Log(LogLevel::LEVEL_DEBUG,
                "%s - LiveStreamId: %s, PlaySessionId: %s, PlayMethod: %s, SupportsDirectPlay: %s, Bitrate: %d",
                function, m_liveStreamId.c_str(), m_playSessionId.c_str(), m_playMethod.c_str(),
                source.get("SupportsDirectPlay", false).asBool() ? "true" : "false", m_sourceBitrate);
    if (transcoded) {
      // Here the third argument depends on the channel's chosen player.
      url = PostProcessTranscodingUrl(baseUrl, transcodingUrl, request.overrides.inputstream == kVantorPlayer,
                                      forcing.transcode, forcing.remux);
    } else if (const std::string path = source.get("Path", "").asString(); WebUtils::IsHttpUrl(path)) {
      // Anything but an http(s) URL (a file on the server, another scheme)
      // is no URL for the player.
      if (IsPlayableUrlText(path)) {
        url = path;
        RebaseLoopbackStreamFile(url, baseUrl);
      } else {
        Logger::Log(LogLevel::LEVEL_WARNING, "%s - Ignoring a stream path with control characters or spaces",
                    function);
      }
    }
    // Reached when the source has no http(s) path, when its path was rejected, or when
    // post-processing gave nothing. The server's own playlist is then addressed by the ids just
    // stored.
    if (url.empty())
      url = baseUrl + "/Videos/" + WebUtils::UrlEncode(request.itemId) + "/live.m3u8?LiveStreamId=" +
            WebUtils::UrlEncode(m_liveStreamId) + "&MediaSourceId=" + WebUtils::UrlEncode(m_mediaSourceId) +
            "&ApiKey=" + token;
  }
  // The host is rewritten first, so the origin test in AppendApiKey judges the address the player
  // will really use. URLs built above with ApiKey in them are left alone there.
  RewriteLocalhost(url);
  AppendApiKey(url, baseUrl, token);
  Logger::Log(LogLevel::LEVEL_DEBUG, request.recording ? "%s - Recording stream URL: %s" : "%s - Stream URL: %s",
              function, WebUtils::RedactUrl(url).c_str());
  // Reads the session members without locking, so it needs the lock held here and has to follow
  // the last assignment to them.
  WriteSessionFile();
  return url;
}

std::string JellyfinChannelLoader::GetPlaySessionId() const {
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  return m_playSessionId;
}

// Drops only the local session state; no request goes to the server from here.
void JellyfinChannelLoader::CloseLiveStream() {
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  ClearSessionLocked();
}

// Needs m_sessionMutex. m_inProgress and the bitrates are not reset here; both ways of starting a
// session set m_inProgress again.
void JellyfinChannelLoader::ClearSessionLocked() {
  if (m_liveStreamId.empty() && m_playSessionId.empty()) return;
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Clearing session %s, stream %s", "CloseLiveStream", m_playSessionId.c_str(),
              m_liveStreamId.c_str());
  m_liveStreamId.clear();
  m_playSessionId.clear();
  m_mediaSourceId.clear();
  m_itemId.clear();
  m_playMethod.clear();
}

}  // namespace tunora::jellyfin
