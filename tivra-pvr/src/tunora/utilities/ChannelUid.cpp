#include "tunora/utilities/ChannelUid.h"

#include "tunora/Channels.h"

namespace tunora::utilities {

int GenerateChannelUid(const std::string& name, const std::string& baseUrl, const std::string& jellyfinId) {
  const std::string streamUrl = baseUrl + "/LiveTv/Channels/" + jellyfinId;
  return Channels::GenerateChannelId(name.c_str(), streamUrl.c_str());
}

}  // namespace tunora::utilities
