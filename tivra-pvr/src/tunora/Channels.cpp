/*
 * Stores channel records and hands them to the host by kind or by unique id. Adding a channel
 * computes its id from name and stream URL and links it to its groups by its position in the
 * vector, so the records must not be reordered or removed singly while groups refer to them. Ids
 * are hashes and can coincide; a lookup walks the list and takes the earliest match.
 */
#include "tunora/Channels.h"

#include <mivu/pvr/ResultSets.h>

#include <cstdint>
#include <string>
#include <utility>

#include "tunora/ChannelGroups.h"
#include "tunora/utilities/Logger.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;

}  // namespace

Channels::Channels(std::shared_ptr<InstanceSettings> settings) : m_settings(std::move(settings)) {}

bool Channels::Init() {
  Clear();
  return true;
}

void Channels::Clear() {
  m_channels.clear();
  m_channelsLoadFailed = false;
}

int Channels::GetChannelsAmount() const { return static_cast<int>(m_channels.size()); }

PVR_ERROR Channels::GetChannels(mivu::addon::PVRChannelsResultSet& results, bool radio) const {
  if (m_channelsLoadFailed) return PVR_ERROR_BACKEND;
  int position = 1;
  for (const data::Channel& channel : m_channels) {
    if (channel.radio != radio) continue;
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Transfer channel '%s', ChannelId '%d', ChannelNumber: '%d'", "GetChannels",
                channel.channelName.c_str(), channel.uniqueId, channel.channelNumber);
    mivu::addon::PVRChannel record;
    channel.UpdateTo(record);
    // The counter advances only for channels of the requested kind, so television and radio lists
    // each run from 1 without gaps.
    record.SetOrder(position++);
    results.Add(record);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - channels available '%d', radio = %d", "GetChannels", GetChannelsAmount(),
              radio ? 1 : 0);
  return PVR_ERROR_NONE;
}

bool Channels::GetChannel(const mivu::addon::PVRChannel& channel, data::Channel& out) const {
  return GetChannel(static_cast<int>(channel.GetUniqueId()), out);
}

bool Channels::GetChannel(int uniqueId, data::Channel& out) const {
  for (const data::Channel& channel : m_channels) {
    if (channel.uniqueId == uniqueId) {
      channel.UpdateTo(out);
      return true;
    }
  }
  return false;
}

bool Channels::AddChannel(data::Channel& channel, std::vector<int>& groupIds, ChannelGroups& groups,
                          bool channelHadGroups) {
  channel.uniqueId = GenerateChannelId(channel.channelName.c_str(), channel.streamUrl.c_str());
  // This is the position push_back will give the channel, which lets the groups record it before
  // the channel is stored.
  const int index = GetChannelsAmount();
  bool foundGroup = false;
  for (const int groupId : groupIds) {
    data::ChannelGroup* group = groups.GetChannelGroup(groupId);
    if (group == nullptr) continue;
    // When several groups exist, the last one in the list decides the radio flag.
    channel.radio = group->radio;
    group->memberIndexes.push_back(index);
    foundGroup = true;
  }
  // No group has been changed on this path, so a rejected channel leaves no index behind.
  if (channelHadGroups && !foundGroup) return false;
  m_channels.push_back(channel);
  return true;
}

// h = h * 33 + signed byte, in unsigned 32-bit arithmetic so the wrap-around
// is defined; the result is |h| & 0x7fffffff.
int Channels::GenerateChannelId(const char* name, const char* streamUrl) {
  // The hash runs on across both texts: "AB" with a null URL gives 65 * 33 + 66 = 2211, and so
  // does "A" with the URL "B".
  uint32_t hash = 0;
  for (const char* text : {name, streamUrl}) {
    if (text == nullptr) continue;
    for (const char* c = text; *c != '\0'; ++c)
      hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
  }
  const uint32_t magnitude = static_cast<int32_t>(hash) < 0 ? 0u - hash : hash;
  // The mask matters for the hash 0x80000000, whose negation is itself; it becomes 0 and the id
  // stays non-negative.
  return static_cast<int>(magnitude & 0x7FFFFFFFu);
}

}  // namespace tunora
