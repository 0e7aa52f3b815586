#pragma once

#include <json/value.h>
#include <mivu/c-api/pvr.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "tunora/InstanceSettings.h"
#include "tunora/jellyfin/ChannelOverrides.h"
#include "tunora/jellyfin/CompactId.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/LivePlaybackResult.h"
#include "tunora/jellyfin/SharedClient.h"

namespace mivu::addon {
class PVREPGTagsResultSet;
}

namespace tunora {
class ChannelGroups;
class Channels;
namespace data {
class Channel;
}
}  // namespace tunora

namespace tunora::jellyfin {

// Turns the server's live-TV channels into the instance's channel and group
// tables, enriched by the reference playlist, and keeps the maps between
// server ids and the host's unique ids that the guide, timers and
// recordings use.
//
// It also resolves live, catch-up and recording playback into stream URLs
// and records the current playback session in the add-on's user folder
// ("session.json", plus a copy under "pending/" per server live stream).
//
// Safe from any thread: the map lock guards the three id maps, the shared
// client its own pointer, the guide tree lock the last guide answer, the
// session lock the playback members and the writing of the session record;
// none is held during a request, and no two are held together. A caller
// that holds the recording manager's data lock may call the look-ups (that
// lock is always taken first).
class JellyfinChannelLoader {
 public:
  // The programme map is emptied whole when it would grow past this size.
  static constexpr size_t kProgramMapLimit = 250000;

  // `programMapLimit` lowers that size (for tests of the emptying).
  JellyfinChannelLoader(std::shared_ptr<JellyfinClient> client, std::shared_ptr<InstanceSettings> settings,
                        size_t programMapLimit = kProgramMapLimit);

  JellyfinChannelLoader(const JellyfinChannelLoader&) = delete;
  JellyfinChannelLoader& operator=(const JellyfinChannelLoader&) = delete;

  // The client of a new connection.
  void SetClient(std::shared_ptr<JellyfinClient> client);

  // Fills the empty, initialised tables from the server. False, with both
  // tables marked failed, when there is no client, no usable answer or an
  // answer of an unexpected shape; the id maps then keep the last good
  // load. An empty channel list is a success with empty tables that leaves
  // the id maps as they were.
  bool LoadChannels(Channels& channels, ChannelGroups& groups);

  // The look-ups answer from the last successful load; empty text or 0 when
  // the key is unknown.
  std::string GetJellyfinId(int channelUid) const;
  std::string GetJellyfinProgramId(uint32_t broadcastUid) const;
  int GetChannelUid(const std::string& jellyfinId) const;

  // --- programme guide (JellyfinChannelLoaderGuide.cpp) ---

  // Adds one guide entry per programme of the channel that starts from
  // `start` to `end` (UTC seconds), at most 500, and remembers each entry's
  // programme id under its unique broadcast id. PVR_ERROR_BAD_ARGUMENT for
  // a channel the last load did not produce (no request is made),
  // PVR_ERROR_BACKEND without a client or for an answer of an unexpected
  // shape (entries added before it stay with the host). No answer adds
  // nothing and is no error.
  PVR_ERROR LoadEpg(int channelUid, std::time_t start, std::time_t end, mivu::addon::PVREPGTagsResultSet& results);

  // "2024-01-02T03:04:05Z" (UTC); empty for a time the calendar cannot hold.
  static std::string FormatIso8601(std::time_t time);
  // The date and time at the start of a server date (UTC; fraction and zone
  // ignored), 0 when the text does not start with six numbers.
  static std::time_t ParseIso8601(std::string_view text);
  // The host's id of a server item: the channel table's hash of the text,
  // so a timer computes the same id from the same programme id.
  static uint32_t GenerateUid(const std::string& text);

  // --- device profile (JellyfinDeviceProfile.cpp) ---

  // The device profile of a PlaybackInfo request: which codecs the player
  // takes directly, into what the server remuxes or transcodes, and under
  // which limits, from the playback settings and the channel's overrides.
  Json::Value BuildDeviceProfile(const ChannelOverrides& overrides) const;

  // --- stream resolution (JellyfinStreamResolution.cpp) ---

  // Live or catch-up playback of a channel: its reference-playlist URL,
  // played directly, for catch-up, forced direct play, or when neither
  // remux nor transcoding is asked for; else a server stream. Catch-up
  // without a playlist URL resolves to nothing.
  LivePlaybackResult ResolveLivePlayback(const data::Channel& channel, const ChannelOverrides& overrides,
                                         bool catchup);
  // A server stream of any item (a live channel among them): a PlaybackInfo
  // request with the device profile, then the transcoding URL, the media
  // source's http(s) path or the server's live playlist. Empty on failure,
  // including a server that refuses playback with an error code.
  std::string GetItemStreamUrl(const std::string& itemId, const ChannelOverrides& overrides);
  std::string GetLiveStreamUrl(const std::string& itemId, const ChannelOverrides& overrides);
  // A recording's server stream; one still being recorded is remuxed unless
  // transcoding is forced. `overrides` are those of its channel.
  std::string GetRecordingStreamUrl(const std::string& recordingId, bool inProgress,
                                    const ChannelOverrides& overrides);
  // The current session's play session id, or empty.
  std::string GetPlaySessionId() const;
  // Forgets the current session; asks nothing of the server and leaves the
  // session record as it is.
  void CloseLiveStream();

  // The server's transcoding path and query made an absolute URL for the
  // player: the bitrate split into video and audio shares under a limit,
  // stream copying forbidden when transcoding is forced, and the server's
  // master or stream playlist replaced by its live playlist for players
  // other than "inputstream.vantor". Reads the last request's bitrate
  // limit: call it during a resolution (which holds the session lock) or
  // while none runs.
  std::string PostProcessTranscodingUrl(const std::string& baseUrl, const std::string& transcodingUrl,
                                        bool vantorPlayer, bool forceTranscode, bool forceRemux) const;
  // Puts the configured server host in place of a loopback host.
  void RewriteLocalhost(std::string& url) const;
  // Moves a loopback URL under "/LiveTv/LiveStreamFiles/" onto the server's
  // base URL.
  static void RebaseLoopbackStreamFile(std::string& url, const std::string& baseUrl);

  // --- session record (JellyfinSessionRecord.cpp) ---

  // The "ItemId" of the session record; empty for a missing, unreadable,
  // empty, oversized (over 64 KiB) or malformed record.
  std::string GetPlayingItemId() const;

 private:
  // One server stream request, for an item or a recording.
  struct ServerStreamRequest;
  bool LoadChannelsInternal(Channels& channels, ChannelGroups& groups);
  PVR_ERROR LoadEpgInternal(int channelUid, std::time_t start, std::time_t end,
                            mivu::addon::PVREPGTagsResultSet& results);
  void RememberProgram(uint32_t broadcastUid, const std::string& programId);
  std::string GetItemStreamUrlInternal(const std::string& itemId, const ChannelOverrides& overrides);
  std::string GetRecordingStreamUrlInternal(const std::string& recordingId, bool inProgress,
                                            const ChannelOverrides& overrides);
  std::string ResolveServerStream(const ServerStreamRequest& request);
  // The caller holds the session lock.
  void ClearSessionLocked();
  void WriteSessionFile();
  // Takes the session lock: ends the current session and starts a playlist
  // direct-play session.
  void WritePlaylistSessionFile(const std::string& jellyfinId);
  std::shared_ptr<JellyfinClient> Client() const;

  mutable std::mutex m_mapMutex;
  std::map<std::string, int> m_jellyfinIdToUid;
  std::map<int, std::string> m_uidToJellyfinId;
  std::map<uint32_t, CompactId> m_programUidToId;
  const size_t m_programMapLimit;

  // The tree of the last guide answer within the request limit, kept so
  // that it is released only once the next guide answer has arrived (see
  // LoadEpgInternal). A guide request takes it under the lock and puts its
  // own back.
  std::mutex m_guideTreeMutex;
  Json::Value m_lastGuideTree;

  mutable std::mutex m_sessionMutex;
  std::string m_liveStreamId;
  std::string m_itemId;
  std::string m_mediaSourceId;
  std::string m_playSessionId;
  std::string m_playMethod;  // "Transcode" or "DirectPlay"
  bool m_inProgress = false;
  int32_t m_maxStreamingBitrate = 0;  // bits per second, of the last request
  int32_t m_sourceBitrate = 0;

  SharedClient m_client;
  const std::shared_ptr<InstanceSettings> m_settings;
};

}  // namespace tunora::jellyfin
