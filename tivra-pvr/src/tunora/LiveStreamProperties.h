#pragma once

#include <mivu/pvr/Stream.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tunora/StreamType.h"

namespace tunora {

// The player add-ons that stream properties name.
inline constexpr const char* kDirectPlayer = "inputstream.sorvane";
inline constexpr const char* kStreamingPlayer = "inputstream.vantor";
inline constexpr const char* kBuiltInPlayer = "inputstream.lurimo";

// What decides the player of a live stream.
struct LivePlayerChoice {
  // Catch-up continues a guide entry played in timeshift mode.
  bool catchup = false;
  // The stream is served by the configured server (or no server is set).
  bool serverStream = false;
  // The channel's own "inputstream" property; empty when it has none.
  std::string channelPlayer;
  // The setting "inputStream".
  int playerSetting = 0;
  // The setting "timeshiftEnabled".
  bool timeshiftEnabled = false;

  // Catch-up of a stream the server does not serve: the catch-up
  // controller builds the properties instead.
  bool NeedsCatchupUrl() const { return catchup && !serverStream; }
};

// The player of the setting "inputStream": 0 the direct player, 1 the
// streaming player, 2 the built-in one; none for any other value.
std::optional<std::string> PlayerOfSetting(int playerSetting);

// Appends "streamurl", "mimetype" (when the type has one) and the player's
// entries: the direct player for catch-up or when the channel or the
// setting picks it, the streaming player likewise, else the channel's own
// player, else nothing (the host's default). Not for NeedsCatchupUrl().
void AppendLivePlayerProperties(const LivePlayerChoice& choice, const std::string& url, StreamType streamType,
                                std::vector<mivu::addon::PVRStreamProperty>& properties);

// Appends "streamurl", "mimetype" and `player` with its manifest type, the
// stream type read from `url`.
void AppendCatchupPlayerProperties(const std::string& url, bool tsStream, const std::string& player,
                                   std::vector<mivu::addon::PVRStreamProperty>& properties);

// Appends a channel's own properties in key order, except the add-on's
// "tivra-" keys and "inputstream", which the player entries decide.
void AppendChannelProperties(const std::map<std::string, std::string>& channelProperties,
                             std::vector<mivu::addon::PVRStreamProperty>& properties);

}  // namespace tunora
