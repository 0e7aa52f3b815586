#include "tunora/jellyfin/ChannelOverrides.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "tunora/M3ULineFields.h"
#include "tunora/data/Channel.h"
#include "tunora/jellyfin/PlaybackPolicy.h"

namespace tunora::jellyfin {

namespace {

// True exactly for "1", "true", "yes" and "on" in any letter case; blanks
// around the word make it false.
bool ParseBoolProp(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text == "1" || text == "true" || text == "yes" || text == "on";
}

const std::string* FindProperty(const data::Channel& channel, const char* name) {
  const auto found = channel.properties.find(name);
  return found == channel.properties.end() ? nullptr : &found->second;
}

// The property is in kbit/s, read like C's atoi but saturating. Anything
// below 1 is no limit; the product is clamped to the field's range instead
// of overflowing (it counts as unlimited there anyway).
int32_t BitrateLimitFromKbits(const std::string& text) {
  const int64_t kbits = m3u::ParseInteger(text);
  if (kbits < 1) return kUnlimitedBitrate;
  return static_cast<int32_t>(std::min<int64_t>(kbits * 1000, INT32_MAX));
}

}  // namespace

ChannelOverrides ChannelOverrides::FromChannel(const data::Channel& channel) {
  ChannelOverrides overrides;
  if (const std::string* value = FindProperty(channel, "tivra-force-remux")) overrides.forceRemux = ParseBoolProp(*value);
  if (const std::string* value = FindProperty(channel, "tivra-force-transcode"))
    overrides.forceTranscode = ParseBoolProp(*value);
  if (const std::string* value = FindProperty(channel, "tivra-force-direct-play"))
    overrides.forceDirectPlay = ParseBoolProp(*value);
  if (const std::string* value = FindProperty(channel, "tivra-bitrate-limit"))
    overrides.bitrateLimit = BitrateLimitFromKbits(*value);
  if (const std::string* value = FindProperty(channel, "inputstream")) overrides.inputstream = *value;
  return overrides;
}

}  // namespace tunora::jellyfin
