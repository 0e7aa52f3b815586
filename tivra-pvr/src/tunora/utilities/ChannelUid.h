#pragma once

#include <string>

namespace tunora::utilities {

// The unique id the channel table gives the server channel `jellyfinId`
// named `name` (its stream URL being baseUrl + "/LiveTv/Channels/" + id),
// computed again for timers and series timers, which name their channel.
int GenerateChannelUid(const std::string& name, const std::string& baseUrl, const std::string& jellyfinId);

}  // namespace tunora::utilities
