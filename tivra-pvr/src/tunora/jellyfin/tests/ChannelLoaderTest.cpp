/*
 * Checks the channel load end to end against a fake server: a test seeds the server, a playlist or
 * a canned answer, builds a loader, runs LoadChannels into a new pair of channel and group tables
 * and reads those tables, the log and the loader's id look-ups. Host settings and the playlist
 * have to be in place before MakeLoader, which reads the settings, and the tables are built after
 * it because they share its settings object. The loader outlives a single pair of tables, so
 * several tests load repeatedly through one loader to see what it remembers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::LiveTvChannel;

// Fresh tables as the instance hands them to a load.
struct Tables {
  // The group table is built from the channel table. Members are initialised in the order they are
  // declared, so channels has to stay declared before groups.
  explicit Tables(std::shared_ptr<InstanceSettings> settings) : channels(settings), groups(channels, settings) {
    channels.Init();
    groups.Init();
  }

  // Gives the first channel of exactly this name, or null. The pointer leads into the table's own
  // list, so use it only while that Tables object is alive and not loaded again.
  const data::Channel* Find(const std::string& name) const {
    for (const data::Channel& channel : channels.GetChannelsList())
      if (channel.channelName == name) return &channel;
    return nullptr;
  }

  // Resolves the group's member indexes to names through the channel list, in member order. If two
  // groups carry the name, the members of both are returned, so a duplicated group or a channel
  // joined twice shows up as an extra name.
  std::vector<std::string> GroupMembers(const std::string& groupName) const {
    std::vector<std::string> names;
    for (const data::ChannelGroup& group : groups.GetChannelGroupsList())
      if (group.groupName == groupName)
        for (const int index : group.memberIndexes) names.push_back(channels.GetChannelsList()[index].channelName);
    return names;
  }

  Channels channels;
  ChannelGroups groups;
};

// Stores a login before each test, so that a client made from the settings has a user to ask as.
class ChannelLoaderTest : public JellyfinTestBed {
 protected:
  ChannelLoaderTest() { StoreLogin(kUserName); }

  // Leaves the id empty on the way in and returns the id the fake server answers with, which tests
  // compare with jellyfinId and the URLs.
  std::string AddChannel(const std::string& name, const std::string& number = "", const std::string& imageTag = "") {
    return Server().State().Guide().AddChannel(LiveTvChannel{"", name, number, imageTag});
  }

  // A loader on a client of the stored login, with settings read now.
  std::unique_ptr<JellyfinChannelLoader> MakeLoader() {
    // Kept in the fixture because the tables have to be built from the same settings as the
    // loader. Before the first call m_settings is null, so a test calls MakeLoader first and
    // constructs its Tables afterwards.
    m_settings = MakeSettings();
    return std::make_unique<JellyfinChannelLoader>(std::make_shared<JellyfinClient>(m_settings, m_clock), m_settings);
  }

  std::shared_ptr<InstanceSettings> m_settings;
};

// Names match without regard to case: "NEWS ONE" in the playlist enriches "News One". Movies has
// no entry and shows what the server alone gives, and the last playlist entry has no server
// channel and must not create one.
TEST_F(ChannelLoaderTest, ServerChannelsAreEnrichedByThePlaylistOfTheSameName) {
  const std::string newsId = AddChannel("News One", "5.1", "news-tag");
  const std::string sportsId = AddChannel("Sports", "12", "sports-tag");
  AddChannel("Movies");
  // These settings are read when MakeLoader runs, so they have to be set before it. The 4 days
  // reach the news channel because its playlist entry says 0.
  Host().Settings().Set("catchupEnabled", true);
  Host().Settings().Set("catchupDays", 4);
  // The Sports entry is followed directly by the next #EXTINF line, so it has a name and a group
  // but no URL. The group title "News;Jellyfin" names two groups separated by a semicolon.
  UsePlaylist(
      "#EXTM3U\n"
      "#EXTINF:-1 tvg-logo=\"http://logos/news.png\" group-title=\"News;Jellyfin\" catchup=\"default\" "
      "catchup-days=\"0\" catchup-source=\"http://cu/news?start={utc}\" catchup-correction=\"1.5\",NEWS ONE\n"
      "#MIVUPROP:inputstream=inputstream.vexil\n"
      "#MIVUPROP:inputstream.vexil.manifest_type=hls\n"
      "#MIVUPROP:tivra-force-remux=yes\n"
      "http://playlist/news.m3u8\n"
      "#EXTINF:-1 group-title=\"Sports\" catchup=\"default\" catchup-days=\"3\",Sports\n"
      "#EXTINF:-1 group-title=\"Unused\",Not On The Server\n"
      "http://playlist/other.m3u8\n");
  auto loader = MakeLoader();
  Tables tables(m_settings);

  ASSERT_TRUE(loader->LoadChannels(tables.channels, tables.groups));
  // Three channels, not four: the playlist adds detail to server channels but contributes none of
  // its own.
  ASSERT_EQ(tables.channels.GetChannelsAmount(), 3);

  const data::Channel* news = tables.Find("News One");
  ASSERT_NE(news, nullptr);
  // "5.1" is split at the dot into channel 5 and subchannel 1.
  EXPECT_EQ(news->channelNumber, 5);
  EXPECT_EQ(news->subChannelNumber, 1);
  EXPECT_EQ(news->jellyfinId, newsId);
  // The stream URL is built from the server address and the channel id. The playlist's URL goes to
  // referenceUrl and does not replace it.
  EXPECT_EQ(news->streamUrl, Server().BaseUrl() + "/LiveTv/Channels/" + newsId);
  EXPECT_EQ(news->referenceUrl, "http://playlist/news.m3u8");
  EXPECT_EQ(news->iconPath, "http://logos/news.png") << "the playlist logo replaces the server image";
  EXPECT_TRUE(news->IsCatchupSupported());
  EXPECT_EQ(news->catchupDays, 4) << "catch-up days 0 take the setting";
  // The correction is written in hours and held in seconds: 1.5 * 3600 = 5400.
  EXPECT_EQ(news->catchupCorrectionSecs, 5400);
  // The player name is rewritten both in the property's value and in the prefix of the property
  // keys, so the key as the playlist wrote it reads as empty afterwards. Properties without that
  // prefix keep their key.
  EXPECT_EQ(news->GetProperty("inputstream"), "inputstream.sorvane");
  EXPECT_EQ(news->GetProperty("inputstream.sorvane.manifest_type"), "hls");
  EXPECT_EQ(news->GetProperty("inputstream.vexil.manifest_type"), "");
  EXPECT_EQ(news->GetProperty("tivra-force-remux"), "yes");
  EXPECT_EQ(news->inputStreamName, "") << "properties arrive after the stream URL";

  const data::Channel* sports = tables.Find("Sports");
  ASSERT_NE(sports, nullptr);
  EXPECT_EQ(sports->channelNumber, 12);
  EXPECT_EQ(sports->referenceUrl, "") << "the entry has no location line";
  EXPECT_FALSE(sports->hasCatchup) << "no catch-up without a playlist URL";
  // The playlist entry has no logo, so the image URL made of the server address, the item id and
  // the image tag stays.
  EXPECT_EQ(sports->iconPath, Server().BaseUrl() + "/Items/" + sportsId + "/Images/Primary?tag=sports-tag");

  const data::Channel* movies = tables.Find("Movies");
  ASSERT_NE(movies, nullptr);
  // Movies was added last but sorts first, so the fallback number is 1 and not 3.
  EXPECT_EQ(movies->channelNumber, 1) << "no number: its position in the name-sorted list";
  EXPECT_EQ(movies->iconPath, "") << "no image tag";

  EXPECT_EQ(tables.GroupMembers("Jellyfin"), (std::vector<std::string>{"Movies", "News One", "Sports"}))
      << "a playlist group named Jellyfin is the Jellyfin group, joined once";
  // The News group holds the same channel as the Jellyfin group: joining a playlist group does not
  // take a channel out of the other.
  EXPECT_EQ(tables.GroupMembers("News"), std::vector<std::string>{"News One"});
  EXPECT_EQ(tables.GroupMembers("Sports"), std::vector<std::string>{"Sports"});
  for (const data::ChannelGroup& group : tables.groups.GetChannelGroupsList()) {
    EXPECT_NE(group.groupName, "Unused") << "groups without members are removed";
    EXPECT_FALSE(group.radio);
  }
  // Sports counts as matched although its entry has no URL, which makes two matches with News One.
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - LoadChannelsInternal - Loaded 3 channels from Jellyfin "
                                     "(2 matched in reference playlist)"));
}

// The host knows a channel by its integer id and the server by its text id, so the loader has to
// translate in both directions. Unknown keys give an empty text one way and 0 the other.
TEST_F(ChannelLoaderTest, UniqueIdsEqualTheChannelTableHashAndLookUpBothWays) {
  const std::string id = AddChannel("Arte");
  auto loader = MakeLoader();
  Tables tables(m_settings);
  ASSERT_TRUE(loader->LoadChannels(tables.channels, tables.groups));

  const int uid = tables.Find("Arte")->uniqueId;
  // The hash takes the name and the stream URL. The URL contains the server address, which is why
  // the second half of the test gets another id for the same channel.
  EXPECT_EQ(uid, Channels::GenerateChannelId("Arte", (Server().BaseUrl() + "/LiveTv/Channels/" + id).c_str()));
  EXPECT_EQ(loader->GetJellyfinId(uid), id);
  EXPECT_EQ(loader->GetChannelUid(id), uid);
  EXPECT_EQ(loader->GetJellyfinId(uid + 1), "");
  EXPECT_EQ(loader->GetChannelUid("unknown"), 0);
  // No guide has been loaded, so the programme map has nothing to find.
  EXPECT_EQ(loader->GetJellyfinProgramId(1), "");

  // Another server address gives every channel another stream URL and id.
  Host().Settings().Set("jellyfinServerAddress", "http://localhost:" + std::to_string(Server().Port()));
  auto movedLoader = MakeLoader();
  Tables moved(m_settings);
  ASSERT_TRUE(movedLoader->LoadChannels(moved.channels, moved.groups));
  EXPECT_NE(moved.Find("Arte")->uniqueId, uid);
  EXPECT_EQ(movedLoader->GetChannelUid(id), moved.Find("Arte")->uniqueId);
}

// Covers numbers that are plain, dotted, malformed, too large, empty, absent or not text. Digits
// are read up to the first character that does not fit: " 42x" gives 42 and "5.1.3" gives 5 and 1.
// Text without digits gives 0, while an empty or absent number falls back to the position in the
// list.
TEST_F(ChannelLoaderTest, ChannelNumbersAsTheServerWritesThem) {
  const struct {
    Json::Value number;  // null: the member is left out
    int channelNumber;
    int subChannelNumber;
  } cases[] = {
      {"12", 12, 0},  {"7.2", 7, 2}, {"5.1.3", 5, 1}, {"abc", 0, 0},          {" 42x", 42, 0},
      {"", 3, 0},     {Json::Value(), 3, 0},          {"99999999999", INT32_MAX, 0}, {Json::Value(Json::objectValue), 0, 0},
  };
  for (const auto& c : cases) {
    Json::Value item;
    item["Id"] = "0123456789abcdef0123456789abcdef";
    item["Name"] = "Channel";
    if (!c.number.isNull()) item["ChannelNumber"] = c.number;
    Json::Value answer;
    // Two channels without a number go in front of the tested one, which puts it at position 3.
    // That is the 3 the empty and absent cases expect, and it cannot be confused with 0 or a first
    // position.
    for (const char* name : {"A", "B"}) {
      Json::Value other = item;
      other["Name"] = name;
      other["Id"] = std::string(32, name[0] == 'A' ? 'a' : 'b');
      // The copy was taken after the case's number was set, so the number has to be removed again
      // here.
      other.removeMember("ChannelNumber");
      answer["Items"].append(other);
    }
    answer["Items"].append(item);
    answer["TotalRecordCount"] = 3;
    Server().SetFault("/LiveTv/Channels", Fault::Body(200, answer.toStyledString()));
    auto loader = MakeLoader();
    Tables tables(m_settings);
    ASSERT_TRUE(loader->LoadChannels(tables.channels, tables.groups)) << c.number.toStyledString();
    const data::Channel* channel = tables.Find("Channel");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->channelNumber, c.channelNumber) << c.number.toStyledString();
    EXPECT_EQ(channel->subChannelNumber, c.subChannelNumber) << c.number.toStyledString();
  }
}

// A failed load marks both tables, so their owner can tell it from an empty channel list, and
// leaves the id maps of the last good load in place. Channels the host already shows therefore
// still translate to server ids.
TEST_F(ChannelLoaderTest, FailedLoadsMarkTheTablesAndKeepTheLastGoodMaps) {
  const std::string id = AddChannel("Arte");
  auto loader = MakeLoader();
  Tables first(m_settings);
  ASSERT_TRUE(loader->LoadChannels(first.channels, first.groups));
  const int uid = first.Find("Arte")->uniqueId;

  // The first three cases end with no usable list and share one log text. In the last two the list
  // is there but reading an item throws, which is caught and logged with another text.
  const struct {
    const char* label;
    Fault fault;
    const char* log;
  } failures[] = {
      {"server error", Fault::Status(500, true), "LoadChannelsInternal - Failed to load channels from Jellyfin"},
      {"no Items", Fault::Body(200, R"({"TotalRecordCount":0})"),
       "LoadChannelsInternal - Failed to load channels from Jellyfin"},
      {"Items not a list", Fault::Body(200, R"({"Items":{"a":1}})"),
       "LoadChannelsInternal - Failed to load channels from Jellyfin"},
      {"a name of the wrong type", Fault::Body(200, R"({"Items":[{"Id":"x1","Name":{"a":1}}]})"),
       "LoadChannels - Exception parsing channel data: "},
      {"an item that is no object", Fault::Body(200, R"({"Items":[7]})"),
       "LoadChannels - Exception parsing channel data: "},
  };
  for (const auto& failure : failures) {
    Server().SetFault("/LiveTv/Channels", failure.fault);
    // New tables for each case, so the failure marks seen below belong to this load alone.
    Tables tables(m_settings);
    EXPECT_FALSE(loader->LoadChannels(tables.channels, tables.groups)) << failure.label;
    EXPECT_TRUE(tables.channels.ChannelsLoadFailed()) << failure.label;
    EXPECT_TRUE(tables.groups.ChannelGroupsLoadFailed()) << failure.label;
    EXPECT_TRUE(Logged(ADDON_LOG_ERROR, failure.log)) << failure.label;
    EXPECT_EQ(loader->GetChannelUid(id), uid) << failure.label;
  }

  // An empty list is a valid answer: the load succeeds with a warning and the tables are not
  // marked as failed.
  Server().SetFault("/LiveTv/Channels", Fault::Body(200, R"({"Items":[],"TotalRecordCount":0})"));
  Tables empty(m_settings);
  EXPECT_TRUE(loader->LoadChannels(empty.channels, empty.groups));
  EXPECT_FALSE(empty.channels.ChannelsLoadFailed());
  EXPECT_EQ(empty.channels.GetChannelsAmount(), 0);
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadChannelsInternal - No channels returned from Jellyfin"));
  EXPECT_EQ(loader->GetJellyfinId(uid), id) << "an empty list leaves the maps";

  // A loader may be built without a client. Its channel load then fails and marks the tables as
  // any other failure does.
  JellyfinChannelLoader noClient(nullptr, m_settings);
  Tables unconnected(m_settings);
  EXPECT_FALSE(noClient.LoadChannels(unconnected.channels, unconnected.groups));
  EXPECT_TRUE(unconnected.channels.ChannelsLoadFailed());
}

// Ghost has an all-zero id and Null a JSON null, and neither becomes a channel. The total of 10001
// against the three items received triggers the truncation warning.
TEST_F(ChannelLoaderTest, ATruncatedListAndAnItemWithoutIdAreReported) {
  Server().SetFault("/LiveTv/Channels",
                    Fault::Body(200, R"({"Items":[{"Id":"00000000-0000-0000-0000-000000000000","Name":"Ghost"},)"
                                     R"({"Id":null,"Name":"Null"},{"Id":"c1","Name":"Real"}],)"
                                     R"("TotalRecordCount":10001})"));
  auto loader = MakeLoader();
  Tables tables(m_settings);
  ASSERT_TRUE(loader->LoadChannels(tables.channels, tables.groups));
  EXPECT_EQ(tables.channels.GetChannelsAmount(), 1);
  // Skipped items still use up a position: Real is third in the answer, so its fallback number is
  // 3 although it is the only channel loaded.
  EXPECT_EQ(tables.Find("Real")->channelNumber, 3);
  EXPECT_EQ(loader->GetChannelUid(""), 0) << "no map entry for a missing id";
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadChannelsInternal - Skipping channel 'Ghost' without an id"));
  // The fetched count is the number of items in the answer, including the two that were skipped.
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "LoadChannelsInternal - Channel list truncated by the request limit: "
                                        "server has 10001 channels, fetched 3"));
}

// Pins the whole query text, member order included. The sort matters beyond looks, because a
// channel without a number is numbered by its position in the answer.
TEST_F(ChannelLoaderTest, TheRequestAsksForSortedChannelsWithImages) {
  AddChannel("Arte");
  auto loader = MakeLoader();
  Tables tables(m_settings);
  ASSERT_TRUE(loader->LoadChannels(tables.channels, tables.groups));
  const auto requests = Server().Requests().Matching("GET", "/LiveTv/Channels");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].rawQuery, "UserId=" + UserId(kUserName) + "&EnableImages=true&SortBy=SortName&Limit=10000");
}

}  // namespace
}  // namespace tunora::jellyfin::testing
