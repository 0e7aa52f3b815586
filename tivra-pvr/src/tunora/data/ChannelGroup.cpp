/*
 * Hands one channel group to the host's record; the member list is not passed.
 */
#include "tunora/data/ChannelGroup.h"

#include <mivu/pvr/Channels.h>

namespace tunora::data {

void ChannelGroup::UpdateTo(mivu::addon::PVRChannelGroup& record) const {
  record.SetGroupName(groupName);
  record.SetIsRadio(radio);
  record.SetPosition(static_cast<uint32_t>(position));
}

}  // namespace tunora::data
