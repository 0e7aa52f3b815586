/*
 * Turns settings and per-channel overrides into the delivery mode and bitrate limit of a playback.
 */
#include "tunora/jellyfin/PlaybackPolicy.h"

#include <iterator>

#include "tunora/InstanceSettings.h"

namespace tunora::jellyfin {

int32_t TableBitrateLimit(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(BITRATE_TABLE))) return kUnlimitedBitrate;
  // Index 4 gives 8000 * 1000 = 8,000,000; the largest entry gives 120,000,000, which still fits
  // an int32_t.
  return BITRATE_TABLE[index] * 1000;
}

ForcingValues ForcingValues::Of(const ChannelOverrides& overrides, const InstanceSettings& settings) {
  ForcingValues values;
  // An override counts by being present, so an explicit false beats a setting that is on.
  values.remux = overrides.forceRemux.value_or(settings.GetForceTranscode());
  values.transcode = overrides.forceTranscode.value_or(settings.GetForceTranscoding());
  values.directPlay = overrides.forceDirectPlay.value_or(false);
  return values;
}

int32_t RequestBitrateLimit(const ChannelOverrides& overrides, const InstanceSettings& settings) {
  return overrides.bitrateLimit.value_or(TableBitrateLimit(settings.GetMaxStreamingBitrate()));
}

}  // namespace tunora::jellyfin
