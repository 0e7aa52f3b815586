#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tunora::data {
class Channel;
}

namespace tunora::jellyfin {

// One channel's own playback choices, read from its properties. An empty
// field overrides nothing: the instance setting applies, and force direct
// play, which has no setting, is then off. A plain value.
struct ChannelOverrides {
  std::optional<bool> forceRemux;
  // Bits per second; 1,000,000,000 means unlimited.
  std::optional<int32_t> bitrateLimit;
  std::optional<bool> forceTranscode;
  std::optional<bool> forceDirectPlay;
  // The player add-on id for this channel.
  std::optional<std::string> inputstream;

  // A present property always sets its field ("no" gives a present false).
  static ChannelOverrides FromChannel(const data::Channel& channel);
};

}  // namespace tunora::jellyfin
