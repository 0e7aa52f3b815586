#pragma once

#include <mivu/c-api/pvr.h>

#include <memory>
#include <vector>

#include "tunora/data/ChannelGroup.h"

namespace mivu::addon {
class PVRChannelGroup;
class PVRChannelGroupsResultSet;
class PVRChannelGroupMembersResultSet;
}  // namespace mivu::addon

namespace tunora {

class Channels;
class InstanceSettings;

// The channel groups of one PVR instance. Group ids start at 1 and equal
// the group count when the group was added; names are unique. No lock of
// its own, like Channels.
class ChannelGroups {
 public:
  // `channels` must outlive the table.
  ChannelGroups(const Channels& channels, std::shared_ptr<InstanceSettings> settings);

  bool Init();
  void Clear();
  // Takes the groups, load flag and next position of a table loaded apart
  // over the same channels; `loaded` is left empty.
  void TakeContentsOf(ChannelGroups& loaded);

  void SetChannelGroupsLoadFailed(bool failed) { m_channelGroupsLoadFailed = failed; }
  bool ChannelGroupsLoadFailed() const { return m_channelGroupsLoadFailed; }

  int GetChannelGroupsAmount() const;
  PVR_ERROR GetChannelGroups(mivu::addon::PVRChannelGroupsResultSet& results, bool radio) const;
  // The valid members of the group named like `group`, ordered from 1.
  PVR_ERROR GetChannelGroupMembers(const mivu::addon::PVRChannelGroup& group,
                                   mivu::addon::PVRChannelGroupMembersResultSet& results) const;
  // The group with the id, or null; valid until the table changes.
  data::ChannelGroup* GetChannelGroup(int uniqueId);
  const std::vector<data::ChannelGroup>& GetChannelGroupsList() const { return m_channelGroups; }

  // Adds the group and answers its id; a group of the same name is not
  // added again and its id is answered.
  int AddChannelGroup(data::ChannelGroup& group);
  // Removes groups without members; the others keep ids and positions.
  void RemoveEmptyGroups();

 private:
  const Channels& m_channels;
  std::vector<data::ChannelGroup> m_channelGroups;
  bool m_channelGroupsLoadFailed = false;
  int m_nextGroupPosition = 0;
  std::shared_ptr<InstanceSettings> m_settings;
};

}  // namespace tunora
