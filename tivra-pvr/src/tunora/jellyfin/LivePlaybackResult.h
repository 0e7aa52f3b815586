#pragma once

#include <string>

namespace tunora::jellyfin {

// What live or catch-up playback of a channel resolved to.
struct LivePlaybackResult {
  // The URL to play; empty when nothing could be resolved.
  std::string url;
  // `url` is the channel's reference-playlist URL, played without the server.
  bool playlistDirectPlay = false;
};

}  // namespace tunora::jellyfin
