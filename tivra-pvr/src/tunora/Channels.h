#pragma once

#include <mivu/c-api/pvr.h>

#include <memory>
#include <vector>

#include "tunora/data/Channel.h"

namespace mivu::addon {
class PVRChannel;
class PVRChannelsResultSet;
}  // namespace mivu::addon

namespace tunora {

class ChannelGroups;
class InstanceSettings;

// The channel records of one PVR instance, in insertion order. No lock of
// its own: the instance's lock guards it, and loads fill a fresh table that
// is swapped in whole.
class Channels {
 public:
  explicit Channels(std::shared_ptr<InstanceSettings> settings);

  // Remove every record and mark the table loaded.
  bool Init();
  void Clear();

  // Marks the table not loaded: list requests then answer a server error.
  void SetChannelsLoadFailed(bool failed) { m_channelsLoadFailed = failed; }
  bool ChannelsLoadFailed() const { return m_channelsLoadFailed; }

  int GetChannelsAmount() const;
  // Hands the channels of one kind to the host, ordered from 1.
  PVR_ERROR GetChannels(mivu::addon::PVRChannelsResultSet& results, bool radio) const;
  // Copies the first record with the unique id into `out`.
  bool GetChannel(const mivu::addon::PVRChannel& channel, data::Channel& out) const;
  bool GetChannel(int uniqueId, data::Channel& out) const;
  const std::vector<data::Channel>& GetChannelsList() const { return m_channels; }

  // Gives the channel its unique id and adds it to the listed groups that
  // exist (taking their radio flag); the channel is added unless it had
  // groups and none of them exists. Answers whether it was added.
  bool AddChannel(data::Channel& channel, std::vector<int>& groupIds, ChannelGroups& groups, bool channelHadGroups);

  // The channel unique id: a hash of the name followed by the stream URL,
  // in 0 to 2147483647. Null texts count as empty.
  static int GenerateChannelId(const char* name, const char* streamUrl);

 private:
  bool m_channelsLoadFailed = false;
  std::vector<data::Channel> m_channels;
  std::shared_ptr<InstanceSettings> m_settings;
};

}  // namespace tunora
