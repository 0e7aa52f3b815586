/*
 * Builds the property lists that tell the host which URL to open and with which player. The live
 * and catch-up functions both start with the URL and MIME type and then add the player's entries;
 * they differ in how the player is found, by a choice among channel, setting and catch-up, or
 * given by the caller. Everything is appended to the caller's vector, and entries already in it
 * are left alone.
 */
#include "tunora/LiveStreamProperties.h"

#include "tunora/utilities/StreamUtils.h"

namespace tunora {

namespace {

using utilities::StreamUtils;

void AppendUrlAndMimeType(const std::string& url, StreamType streamType,
                          std::vector<mivu::addon::PVRStreamProperty>& properties) {
  properties.emplace_back("streamurl", url);
  const std::string mimeType = StreamUtils::GetMimeType(streamType);
  if (!mimeType.empty()) properties.emplace_back("mimetype", mimeType);
}

// The player and, for adaptive streams, the manifest type it is to expect.
void AppendPlayer(const std::string& player, StreamType streamType,
                  std::vector<mivu::addon::PVRStreamProperty>& properties) {
  properties.emplace_back("inputstream", player);
  const std::string manifestType = StreamUtils::GetManifestType(streamType);
  // The key is prefixed with the player's name, as in "inputstream.sorvane.manifest_type".
  if (!manifestType.empty()) properties.emplace_back(player + ".manifest_type", manifestType);
}

}  // namespace

// Setting 2 yields a name here, whereas AppendLivePlayerProperties adds no player entry for it.
std::optional<std::string> PlayerOfSetting(int playerSetting) {
  switch (playerSetting) {
    case 0:
      return kDirectPlayer;
    case 1:
      return kStreamingPlayer;
    case 2:
      return kBuiltInPlayer;
    default:
      return std::nullopt;
  }
}

void AppendLivePlayerProperties(const LivePlayerChoice& choice, const std::string& url, StreamType streamType,
                                std::vector<mivu::addon::PVRStreamProperty>& properties) {
  AppendUrlAndMimeType(url, streamType, properties);
  const std::string& own = choice.channelPlayer;
  // The setting counts only when the channel names no player: with kStreamingPlayer as its own and
  // setting 0, `direct` is false and `streaming` true.
  const bool direct = own.empty() ? choice.playerSetting == 0 : own == kDirectPlayer;
  const bool streaming = own.empty() ? choice.playerSetting == 1 : own == kStreamingPlayer;
  // Catch-up comes first and overrides even the channel's own player.
  if (choice.catchup || direct) {
    AppendPlayer(kDirectPlayer, streamType, properties);
    properties.emplace_back(std::string(kDirectPlayer) + ".is_realtime_stream", "true");
    if (choice.timeshiftEnabled) properties.emplace_back(std::string(kDirectPlayer) + ".stream_mode", "timeshift");
  } else if (streaming) {
    AppendPlayer(kStreamingPlayer, streamType, properties);
  } else if (!own.empty()) {
    // A player other than the two above gets its name only, without a manifest type.
    properties.emplace_back("inputstream", own);
  }
}

void AppendCatchupPlayerProperties(const std::string& url, bool tsStream, const std::string& player,
                                   std::vector<mivu::addon::PVRStreamProperty>& properties) {
  const StreamType streamType = StreamUtils::GetStreamType(url, "", tsStream);
  AppendUrlAndMimeType(url, streamType, properties);
  AppendPlayer(player, streamType, properties);
}

void AppendChannelProperties(const std::map<std::string, std::string>& channelProperties,
                             std::vector<mivu::addon::PVRStreamProperty>& properties) {
  for (const auto& [key, value] : channelProperties) {
    // Letting "inputstream" through could add a second player entry that contradicts the chosen
    // one.
    if (key.starts_with("tivra-") || key == "inputstream") continue;
    properties.emplace_back(key, value);
  }
}

}  // namespace tunora
