#pragma once

#include <cstdint>

#include "tunora/jellyfin/ChannelOverrides.h"

namespace tunora {
class InstanceSettings;
}

namespace tunora::jellyfin {

// A bitrate that means "no limit"; any bitrate above 999,999,999 counts as
// unlimited.
inline constexpr int32_t kUnlimitedBitrate = 1'000'000'000;

// The setting "maxStreamingBitrate" is an index into this table of kbit/s.
inline constexpr int32_t BITRATE_TABLE[] = {1000,  2000,  3000,  5000,  8000,   10000,  15000, 20000,
                                            25000, 30000, 40000, 60000, 80000, 100000, 120000};

// The setting "maxResolution" is an index into this table of picture
// widths; 0 is no limit.
inline constexpr int32_t MAX_WIDTH_TABLE[] = {854, 1280, 1920, 2560, 3840, 0};

inline bool IsUnlimitedBitrate(int64_t bitsPerSecond) { return bitsPerSecond > 999'999'999; }

// The limit of a "maxStreamingBitrate" index in bits per second. Indexes
// past the table, and negative ones, are unlimited.
int32_t TableBitrateLimit(int index);

// How one playback must be delivered, from the channel's overrides over
// the instance settings.
struct ForcingValues {
  bool remux = false;       // R: the channel's force-remux, else the setting "forceTranscode"
  bool transcode = false;   // T: the channel's force-transcode, else the setting "forceTranscoding"
  bool directPlay = false;  // D: the channel forces direct play (no setting)

  bool RemuxOnly() const { return remux && !transcode; }

  static ForcingValues Of(const ChannelOverrides& overrides, const InstanceSettings& settings);
};

// The bitrate limit of a request: the channel's own, else the table's.
int32_t RequestBitrateLimit(const ChannelOverrides& overrides, const InstanceSettings& settings);

}  // namespace tunora::jellyfin
