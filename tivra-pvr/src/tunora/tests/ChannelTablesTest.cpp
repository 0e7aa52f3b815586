#include <gtest/gtest.h>
#include <mivu/pvr/ResultSets.h>

#include <memory>
#include <string>
#include <vector>

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"

namespace tunora {
namespace {

struct Transferred {
  std::string name;
  uint32_t uniqueId;
  bool radio;
  int order;
  uint32_t position;
};

// Stands in for the host's transfer calls of one list request.
class TransferRecorder {
 public:
  TransferRecorder() {
    m_callbacks.host_instance = this;
    m_callbacks.transfer_channel_entry = [](void* self, PVR_HANDLE, const PVR_CHANNEL* c) {
      static_cast<TransferRecorder*>(self)->entries.push_back(
          {c->channel_name, c->unique_id, c->is_radio, c->order, 0});
    };
    m_callbacks.transfer_channel_group = [](void* self, PVR_HANDLE, const PVR_CHANNEL_GROUP* g) {
      static_cast<TransferRecorder*>(self)->entries.push_back({g->group_name, 0, g->is_radio, 0, g->position});
    };
    m_callbacks.transfer_channel_group_member = [](void* self, PVR_HANDLE, const PVR_CHANNEL_GROUP_MEMBER* m) {
      static_cast<TransferRecorder*>(self)->entries.push_back(
          {m->group_name, m->channel_unique_id, false, m->order, 0});
    };
    m_instance.to_host = &m_callbacks;
  }

  const AddonInstance_PVR* Instance() const { return &m_instance; }

  std::vector<Transferred> entries;

 private:
  PVR_HOST_CALLBACKS m_callbacks{};
  AddonInstance_PVR m_instance{};
};

class ChannelTablesTest : public ::testing::Test {
 protected:
  ChannelTablesTest() : m_channels(nullptr), m_groups(m_channels, nullptr) {}

  int AddGroup(const std::string& name, bool radio = false) {
    data::ChannelGroup group;
    group.groupName = name;
    group.radio = radio;
    return m_groups.AddChannelGroup(group);
  }

  bool AddChannel(const std::string& name, std::vector<int> groupIds, bool hadGroups = true) {
    data::Channel channel(nullptr);
    channel.channelName = name;
    channel.streamUrl = "http://h/" + name;
    return m_channels.AddChannel(channel, groupIds, m_groups, hadGroups);
  }

  Channels m_channels;
  ChannelGroups m_groups;
  TransferRecorder m_recorder;
};

TEST(ChannelUniqueId, HashesNameAndStreamUrlAsSignedBytes) {
  const struct {
    const char* name;
    const char* url;
    int expected;
  } cases[] = {
      {"abc", "", 108966}, {"ab", "c", 108966},   {"\xC3\xA9", "", 2100},
      {"", "", 0},         {nullptr, nullptr, 0}, {"a", nullptr, 97},
  };
  for (const auto& c : cases) EXPECT_EQ(Channels::GenerateChannelId(c.name, c.url), c.expected) << c.name;
}

TEST(ChannelUniqueId, TheMostNegativeHashGivesZeroAndLongTextsStayInRange) {
  // These signed bytes hash to exactly -2^31, whose absolute value does not
  // fit: the masked result is 0.
  EXPECT_EQ(Channels::GenerateChannelId("\xCD\x84\x86\x83\x8B\x9B", ""), 0);
  const std::string longText(100000, '\xFF');
  EXPECT_GE(Channels::GenerateChannelId(longText.c_str(), longText.c_str()), 0);
}

TEST_F(ChannelTablesTest, SameNamedGroupsCollapse) {
  EXPECT_EQ(AddGroup("News"), 1);
  EXPECT_EQ(AddGroup("Sport"), 2);
  EXPECT_EQ(AddGroup("News"), 1);
  EXPECT_EQ(AddGroup("news"), 3);
  EXPECT_EQ(m_groups.GetChannelGroupsAmount(), 3);
  EXPECT_EQ(m_groups.GetChannelGroup(3)->position, 2);
}

TEST_F(ChannelTablesTest, ChannelsJoinExistingGroupsOnly) {
  const int news = AddGroup("News");
  const int radio = AddGroup("Radio", true);
  EXPECT_TRUE(AddChannel("one", {news}));
  EXPECT_TRUE(AddChannel("two", {99, radio}));
  EXPECT_FALSE(AddChannel("lost", {98, 99}));
  EXPECT_TRUE(AddChannel("free", {98}, false));
  ASSERT_EQ(m_channels.GetChannelsAmount(), 3);
  EXPECT_EQ(m_groups.GetChannelGroup(news)->memberIndexes, std::vector<int>{0});
  EXPECT_EQ(m_groups.GetChannelGroup(radio)->memberIndexes, std::vector<int>{1});
  EXPECT_TRUE(m_channels.GetChannelsList()[1].radio);
  EXPECT_EQ(m_channels.GetChannelsList()[0].uniqueId, Channels::GenerateChannelId("one", "http://h/one"));

  data::Channel found(nullptr);
  EXPECT_TRUE(m_channels.GetChannel(m_channels.GetChannelsList()[2].uniqueId, found));
  EXPECT_EQ(found.channelName, "free");
  EXPECT_FALSE(m_channels.GetChannel(12345, found));
}

TEST_F(ChannelTablesTest, EmptyGroupsGoAndLeaveIdGaps) {
  const int a = AddGroup("A");
  AddGroup("B");
  const int c = AddGroup("C");
  const int d = AddGroup("D");
  AddChannel("one", {a, c, d});
  m_groups.RemoveEmptyGroups();
  std::vector<int> ids;
  for (const auto& group : m_groups.GetChannelGroupsList()) ids.push_back(group.uniqueId);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(m_groups.GetChannelGroup(4)->position, 3);
  EXPECT_EQ(m_groups.GetChannelGroup(2), nullptr);
  EXPECT_EQ(AddGroup("E"), 4);
}

TEST_F(ChannelTablesTest, HandsChannelsOfOneKindToTheHostInOrder) {
  const int tv = AddGroup("TV");
  const int radio = AddGroup("Radio", true);
  AddChannel("one", {tv});
  AddChannel("wave", {radio});
  AddChannel("two", {tv});
  mivu::addon::PVRChannelsResultSet results(m_recorder.Instance(), nullptr);
  EXPECT_EQ(m_channels.GetChannels(results, false), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 2u);
  EXPECT_EQ(m_recorder.entries[0].name, "one");
  EXPECT_EQ(m_recorder.entries[0].order, 1);
  EXPECT_EQ(m_recorder.entries[1].name, "two");
  EXPECT_EQ(m_recorder.entries[1].order, 2);
}

TEST_F(ChannelTablesTest, NotLoadedTablesAnswerABackendError) {
  m_channels.SetChannelsLoadFailed(true);
  m_groups.SetChannelGroupsLoadFailed(true);
  mivu::addon::PVRChannelsResultSet channels(m_recorder.Instance(), nullptr);
  mivu::addon::PVRChannelGroupsResultSet groups(m_recorder.Instance(), nullptr);
  mivu::addon::PVRChannelGroupMembersResultSet members(m_recorder.Instance(), nullptr);
  EXPECT_EQ(m_channels.GetChannels(channels, false), PVR_ERROR_BACKEND);
  EXPECT_EQ(m_groups.GetChannelGroups(groups, false), PVR_ERROR_BACKEND);
  EXPECT_EQ(m_groups.GetChannelGroupMembers(mivu::addon::PVRChannelGroup(), members), PVR_ERROR_BACKEND);
  EXPECT_EQ(m_channels.GetChannelsAmount(), 0);
  EXPECT_TRUE(m_channels.Init());
  EXPECT_FALSE(m_channels.ChannelsLoadFailed());
  m_groups.Clear();
  EXPECT_FALSE(m_groups.ChannelGroupsLoadFailed());
}

TEST_F(ChannelTablesTest, HandsGroupsAndTheirValidMembersToTheHost) {
  const int news = AddGroup("News");
  AddGroup("Waves", true);
  AddChannel("one", {news});
  AddChannel("two", {news});
  m_groups.GetChannelGroup(news)->memberIndexes.insert(m_groups.GetChannelGroup(news)->memberIndexes.begin() + 1, 7);

  mivu::addon::PVRChannelGroupsResultSet groups(m_recorder.Instance(), nullptr);
  EXPECT_EQ(m_groups.GetChannelGroups(groups, true), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 1u);
  EXPECT_EQ(m_recorder.entries[0].name, "Waves");
  EXPECT_EQ(m_recorder.entries[0].position, 1u);

  m_recorder.entries.clear();
  mivu::addon::PVRChannelGroup asked;
  asked.SetGroupName("News");
  mivu::addon::PVRChannelGroupMembersResultSet members(m_recorder.Instance(), nullptr);
  EXPECT_EQ(m_groups.GetChannelGroupMembers(asked, members), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 2u);
  EXPECT_EQ(m_recorder.entries[0].uniqueId, static_cast<uint32_t>(Channels::GenerateChannelId("one", "http://h/one")));
  EXPECT_EQ(m_recorder.entries[0].order, 1);
  EXPECT_EQ(m_recorder.entries[1].uniqueId, static_cast<uint32_t>(Channels::GenerateChannelId("two", "http://h/two")));
  EXPECT_EQ(m_recorder.entries[1].order, 2);

  m_recorder.entries.clear();
  asked.SetGroupName("Unknown");
  EXPECT_EQ(m_groups.GetChannelGroupMembers(asked, members), PVR_ERROR_NONE);
  EXPECT_TRUE(m_recorder.entries.empty());
}

}  // namespace
}  // namespace tunora
