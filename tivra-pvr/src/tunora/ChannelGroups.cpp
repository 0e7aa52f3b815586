/*
 * Holds the channel groups and answers the host's requests for groups and their members. Groups
 * are added first; Channels::AddChannel then finds them by id and appends channel indexes to their
 * member lists, and a member request resolves those indexes against the current channel list. The
 * indexes are positions, so they are meaningful only while the channel table keeps its order. A
 * failed load makes both host requests answer an error instead of an empty list.
 */
#include "tunora/ChannelGroups.h"

#include <mivu/pvr/ResultSets.h>

#include <algorithm>
#include <utility>

#include "tunora/Channels.h"
#include "tunora/utilities/Logger.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;

}  // namespace

ChannelGroups::ChannelGroups(const Channels& channels, std::shared_ptr<InstanceSettings> settings)
    : m_channels(channels), m_settings(std::move(settings)) {}

bool ChannelGroups::Init() {
  Clear();
  return true;
}

void ChannelGroups::Clear() {
  m_channelGroups.clear();
  m_channelGroupsLoadFailed = false;
  m_nextGroupPosition = 0;
}

void ChannelGroups::TakeContentsOf(ChannelGroups& loaded) {
  // The channel reference is not transferred, because a reference member cannot be rebound; the
  // indexes taken over are resolved through this object's own one.
  m_channelGroups = std::move(loaded.m_channelGroups);
  m_channelGroupsLoadFailed = loaded.m_channelGroupsLoadFailed;
  m_nextGroupPosition = loaded.m_nextGroupPosition;
  // A moved-from vector has an unspecified content, so clearing is what guarantees that it is
  // empty, and it resets the flag and the counter too.
  loaded.Clear();
}

int ChannelGroups::GetChannelGroupsAmount() const { return static_cast<int>(m_channelGroups.size()); }

PVR_ERROR ChannelGroups::GetChannelGroups(mivu::addon::PVRChannelGroupsResultSet& results, bool radio) const {
  if (m_channelGroupsLoadFailed) return PVR_ERROR_BACKEND;
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Starting to get ChannelGroups for PVR", "GetChannelGroups");
  for (const data::ChannelGroup& group : m_channelGroups) {
    if (group.radio != radio) continue;
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Transfer channelGroup '%s', ChannelGroupId '%d'", "GetChannelGroups",
                group.groupName.c_str(), group.uniqueId);
    mivu::addon::PVRChannelGroup record;
    group.UpdateTo(record);
    results.Add(record);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - channel groups available '%d'", "GetChannelGroups",
              GetChannelGroupsAmount());
  return PVR_ERROR_NONE;
}

PVR_ERROR ChannelGroups::GetChannelGroupMembers(const mivu::addon::PVRChannelGroup& group,
                                                mivu::addon::PVRChannelGroupMembersResultSet& results) const {
  if (m_channelGroupsLoadFailed) return PVR_ERROR_BACKEND;
  const std::string name = group.GetGroupName();
  const auto found = std::find_if(m_channelGroups.begin(), m_channelGroups.end(),
                                  [&](const data::ChannelGroup& candidate) { return candidate.groupName == name; });
  // An unknown name is answered as success with no members.
  if (found == m_channelGroups.end()) return PVR_ERROR_NONE;

  const std::vector<data::Channel>& channels = m_channels.GetChannelsList();
  // Counts the members handed over, not the stored indexes: with ten channels, the indexes 4, 99
  // and 7 give orders 1 and 2 without a gap.
  int position = 1;
  for (const int index : found->memberIndexes) {
    if (index < 0 || index >= static_cast<int>(channels.size())) continue;
    const data::Channel& channel = channels[static_cast<size_t>(index)];
    mivu::addon::PVRChannelGroupMember member;
    member.SetGroupName(name);
    member.SetChannelUniqueId(static_cast<uint32_t>(channel.uniqueId));
    member.SetOrder(position);
    Logger::Log(
        LogLevel::LEVEL_DEBUG, "%s - Transfer channel group '%s' member '%s', ChannelId '%d', ChannelOrder: '%d'",
        "GetChannelGroupMembers", found->groupName.c_str(), channel.channelName.c_str(), channel.uniqueId, position);
    results.Add(member);
    ++position;
  }
  return PVR_ERROR_NONE;
}

data::ChannelGroup* ChannelGroups::GetChannelGroup(int uniqueId) {
  for (data::ChannelGroup& group : m_channelGroups)
    if (group.uniqueId == uniqueId) return &group;
  return nullptr;
}

// Names are compared exactly and the radio flag is not considered. For a duplicate, `group` is
// left unchanged, so the caller has to use the returned id and not the one in the record.
int ChannelGroups::AddChannelGroup(data::ChannelGroup& group) {
  for (const data::ChannelGroup& existing : m_channelGroups) {
    if (existing.groupName == group.groupName) {
      Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Did not add group: %s, as it already exists with uniqueId: %d",
                  "AddChannelGroup", group.groupName.c_str(), existing.uniqueId);
      return existing.uniqueId;
    }
  }
  // Ids are unique as long as additions come before RemoveEmptyGroups: once one of the groups 1 to
  // 3 is removed, the count is 2 and the next id would be 3 again.
  group.uniqueId = GetChannelGroupsAmount() + 1;
  group.position = m_nextGroupPosition++;
  // Stores a copy, so members added later must go through the pointer from GetChannelGroup.
  // Growing the vector can invalidate pointers handed out earlier.
  m_channelGroups.push_back(group);
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Added group: %s, with uniqueId: %d", "AddChannelGroup",
              group.groupName.c_str(), group.uniqueId);
  return group.uniqueId;
}

void ChannelGroups::RemoveEmptyGroups() {
  std::erase_if(m_channelGroups, [](const data::ChannelGroup& group) { return group.memberIndexes.empty(); });
}

}  // namespace tunora
