// Live and catch-up playback through the PVR instance: a channel the server
// streams, a channel of the reference playlist with a catch-up source, and
// the guide entries of both.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/InstanceTestBed.h"

namespace tunora::testing {
namespace {

using jellyfin::testing::kUserName;
using Properties = std::map<std::string, std::string>;

// In seconds, the unit of the guide entries' start and end times.
constexpr int64_t kHour = 3600;

// Prepares the server, login, settings and playlist but does not create the instance, so a test
// can still change settings or add-ons before it calls Connect. ChannelStream and TagStream then
// ask for playback properties as the host would and hand them back as a map.
class InstanceStreamsTest : public InstanceTestBed {
 protected:
  InstanceStreamsTest() {
    // News 24 has to come first: the playlist test takes the server's channel 0 for it.
    Server().State().Guide().AddChannel({"", "News 24", "1", ""});
    Server().State().Guide().AddChannel({"", "Sports", "2", ""});
    StoreLogin(kUserName);
    Host().Settings().Set("catchupEnabled", true);
    // The entry's title equals the server channel's name, and nothing else in it points to a
    // channel. News 24 therefore plays from this address, while Sports has no entry and is
    // streamed by the server.
    UsePlaylist(
        "#EXTM3U\n"
        "#EXTINF:-1 catchup=\"append\" catchup-days=\"2\" catchup-source=\"?utc={utc}&lutc={lutc}\",News 24\n"
        "#EXTVLCOPT:http-user-agent=TivraTest\n"
        "#MIVUPROP:tivra-disable-pvr=true\n"
        "#MIVUPROP:inputstream.sorvane.extra=1\n"
        "http://cdn.example/news.m3u8\n");
  }

  void Connect() {
    CreateInstance();
    AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  }

  // Replaces the whole map even when the call fails, so nothing from an earlier request survives
  // in it. The result is returned unchecked because some tests expect an error.
  PVR_ERROR ChannelStream(const std::string& name, Properties& properties) {
    PVR_CHANNEL channel{};
    channel.unique_id = ChannelUid(name);
    mivu::host::PvrRecordCopies<PVR_NAMED_VALUE> values;
    const PVR_ERROR result = Client().GetChannelStreamProperties(channel, PVR_SOURCE_DEFAULT, values);
    properties = ToMap(values);
    return result;
  }

  // A guide entry of the channel that started `hoursAgo` and lasts an hour.
  EPG_TAG Tag(const std::string& channel, int64_t hoursAgo) {
    // The entry is made up here and not read from the server's guide, so the channel id and the
    // times are what sets one tag apart from another; the broadcast id is the same for all of
    // them.
    EPG_TAG tag{};
    tag.unique_broadcast_id = 77;
    tag.unique_channel_id = ChannelUid(channel);
    // A negative value puts the start ahead of now: -1 gives a programme that begins in an hour.
    // With 0 it begins right now and is still running.
    tag.start_time = m_manualClock->WallTime() - hoursAgo * kHour;
    tag.end_time = tag.start_time + kHour;
    return tag;
  }

  PVR_ERROR TagStream(const EPG_TAG& tag, Properties& properties) {
    mivu::host::PvrRecordCopies<PVR_NAMED_VALUE> values;
    const PVR_ERROR result = Client().GetEPGTagStreamProperties(tag, values);
    properties = ToMap(values);
    return result;
  }

  bool Playable(const EPG_TAG& tag) {
    // Starts as true, so a refusal counts only if the call really writes false.
    bool playable = true;
    EXPECT_EQ(Client().IsEPGTagPlayable(tag, playable), PVR_ERROR_NONE);
    return playable;
  }

  // A name that occurs twice keeps its last value.
  static Properties ToMap(const mivu::host::PvrRecordCopies<PVR_NAMED_VALUE>& values) {
    Properties properties;
    for (const auto& value : values) properties[mivu::host::PvrText(value->name)] = mivu::host::PvrText(value->value);
    return properties;
  }
};

TEST_F(InstanceStreamsTest, AServerStreamIsHlsAndCarriesItsPlaySession) {
  Host().Settings().Set("inputStream", 2);
  Connect();
  Properties properties;
  ASSERT_EQ(ChannelStream("Sports", properties), PVR_ERROR_NONE);
  EXPECT_TRUE(properties["streamurl"].starts_with(Server().BaseUrl() + "/")) << properties["streamurl"];
  EXPECT_EQ(properties["mimetype"], "application/x-mpegURL");
  EXPECT_EQ(properties.count("inputstream"), 0u) << "the built-in player is the host's default";
  EXPECT_FALSE(properties["tivra-pvr.playsessionid"].empty());
}

// A proxy in front of the server may ask for "user:password@": requests and
// the player's URL keep it, while what the host shows or logs hides it.
TEST_F(InstanceStreamsTest, AUserPartOfTheAddressIsKeptButNeverShown) {
  const std::string password = "Pr0xy-secret";
  const std::string address = Server().BaseUrl().substr(0, 7) + "viewer:" + password + "@" + Server().BaseUrl().substr(7);
  Host().Settings().Set("jellyfinServerAddress", address);
  Connect();
  Properties properties;
  ASSERT_EQ(ChannelStream("Sports", properties), PVR_ERROR_NONE);
  EXPECT_TRUE(properties["streamurl"].starts_with(address + "/")) << properties["streamurl"];
  // The last request so far must carry the server's own authorization scheme; the proxy's user
  // part must not have replaced it.
  EXPECT_TRUE(Server().Requests().All().back().Header("Authorization").starts_with("MediaBrowser "))
      << "the server's own login still authenticates";

  // Built from the port alone, so it is the address without the user part.
  const std::string shown = "http://127.0.0.1:" + std::to_string(Server().Port());
  std::string connection;
  EXPECT_EQ(Client().GetConnectionString(connection), PVR_ERROR_NONE);
  EXPECT_EQ(connection, shown);
  // The user part must be absent from all the connection reports and log lines gathered so far,
  // not just from the latest, and from the session file on disk.
  for (const auto& report : Events().ConnectionStates()) EXPECT_EQ(report.connection, shown);
  for (const auto& line : Host().Log().Lines()) EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
  EXPECT_EQ(ReadFile(UserFolder() + "session.json").find(password), std::string::npos);
}

TEST_F(InstanceStreamsTest, APlaylistStreamCarriesItsHeadersAndOwnProperties) {
  Host().Settings().Set("inputStream", 0);
  Connect();
  Properties properties;
  ASSERT_EQ(ChannelStream("News 24", properties), PVR_ERROR_NONE);
  // The playlist's user agent travels behind a "|" at the end of the URL.
  EXPECT_EQ(properties["streamurl"], "http://cdn.example/news.m3u8|user-agent=TivraTest");
  EXPECT_EQ(properties["inputstream"], "inputstream.sorvane");
  EXPECT_EQ(properties["inputstream.sorvane.manifest_type"], "hls");
  EXPECT_EQ(properties["inputstream.sorvane.stream_mode"], "timeshift");
  EXPECT_EQ(properties["inputstream.sorvane.extra"], "1");
  // This property is meant for the add-on and is held back from the host, whereas the inputstream
  // one beside it in the playlist is passed through.
  EXPECT_EQ(properties.count("tivra-disable-pvr"), 0u);
  // The play session id begins with the server's id for the channel, although the stream itself
  // comes from the playlist.
  EXPECT_TRUE(properties["tivra-pvr.playsessionid"].starts_with(Server().State().Guide().Channels()[0].id + "-"));
}

TEST_F(InstanceStreamsTest, AChannelThatIsNotInTheTableHasNoStream) {
  Connect();
  PVR_CHANNEL channel{};
  channel.unique_id = 12345;
  mivu::host::PvrRecordCopies<PVR_NAMED_VALUE> values;
  EXPECT_EQ(Client().GetChannelStreamProperties(channel, PVR_SOURCE_DEFAULT, values), PVR_ERROR_BACKEND);
  EXPECT_TRUE(values.empty());
}

TEST_F(InstanceStreamsTest, OnlyPastProgrammesWithinTheCatchupDaysArePlayable) {
  Connect();
  EXPECT_TRUE(Playable(Tag("News 24", 2)));
  // Two catch-up days are 48 hours: a start 47 hours ago is inside them, one 49 hours ago is not.
  EXPECT_TRUE(Playable(Tag("News 24", 47)));
  EXPECT_FALSE(Playable(Tag("News 24", 49))) << "older than the channel's two days";
  EXPECT_FALSE(Playable(Tag("News 24", -1))) << "not begun yet";
  EXPECT_FALSE(Playable(Tag("Sports", 2))) << "no catch-up source";
  EXPECT_TRUE(Playable(Tag("News 24", 0))) << "running programmes play unless only finished ones may";

  // The instance is created anew, so the changed setting is in force from its start. The programme
  // that begins now is then refused, while the one that ended an hour ago still plays.
  DestroyInstance();
  Host().Settings().Set("catchupOnlyOnFinishedProgrammes", true);
  Connect();
  EXPECT_FALSE(Playable(Tag("News 24", 0)));
  EXPECT_TRUE(Playable(Tag("News 24", 2)));
}

TEST_F(InstanceStreamsTest, OnlyChannelsThatRefuseRecordingMakeTheirProgrammesUnrecordable) {
  Connect();
  for (const auto& [channel, expected] : {std::pair{"News 24", false}, std::pair{"Sports", true}}) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag alone fails
    // the test.
    bool recordable = !expected;
    EXPECT_EQ(Client().IsEPGTagRecordable(Tag(channel, 1), recordable), PVR_ERROR_NONE);
    EXPECT_EQ(recordable, expected) << channel;
  }
  // A channel missing from the table counts as recordable, unlike a stream request for it, which
  // is an error.
  EPG_TAG unknown{};
  unknown.unique_channel_id = 12345;
  bool recordable = false;
  EXPECT_EQ(Client().IsEPGTagRecordable(unknown, recordable), PVR_ERROR_NONE);
  EXPECT_TRUE(recordable);
}

TEST_F(InstanceStreamsTest, CatchupNeedsTheDirectPlayerInstalledAndEnabled) {
  Connect();
  Properties properties;
  // No such player is registered with the host yet; further down it is installed but disabled, and
  // both cases fail alike.
  EXPECT_EQ(TagStream(Tag("News 24", 3), properties), PVR_ERROR_FAILURE);
  EXPECT_TRUE(properties.empty());
  EXPECT_EQ(NotificationMessages(),
            std::vector<std::string>{"Catch-up needs the direct playback player installed and enabled"});

  // Changed while the instance is running, so the player's state has to be looked up when the
  // entry is requested.
  Host().Addons().Set("inputstream.sorvane", {"21.0.0", false});
  EXPECT_EQ(TagStream(Tag("News 24", 3), properties), PVR_ERROR_FAILURE);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "Catchup needs inputstream.sorvane installed and enabled"));
}

TEST_F(InstanceStreamsTest, AGuideEntryPlaysFromTheCatchupSource) {
  Host().Addons().Set("inputstream.sorvane", {"21.0.0", true});
  Connect();
  const EPG_TAG tag = Tag("News 24", 3);
  Properties properties;
  ASSERT_EQ(TagStream(tag, properties), PVR_ERROR_NONE);
  EXPECT_TRUE(properties["streamurl"].starts_with("http://cdn.example/news.m3u8?utc=")) << properties["streamurl"];
  EXPECT_EQ(properties["inputstream"], "inputstream.sorvane");
  EXPECT_EQ(properties["inputstream.sorvane.manifest_type"], "hls");
  EXPECT_FALSE(properties["inputstream.sorvane.catchup_buffer_start_time"].empty());

  // The player is enabled here, so the failure comes from the channel and not from the add-on
  // check.
  EXPECT_EQ(TagStream(Tag("Sports", 3), properties), PVR_ERROR_FAILURE) << "no catch-up source";
}

TEST_F(InstanceStreamsTest, AGuideEntryPlayedAsLiveContinuesInTheChannelsCatchup) {
  Host().Addons().Set("inputstream.sorvane", {"21.0.0", true});
  Host().Settings().Set("catchupPlayEpgAsLive", true);
  Connect();
  Properties properties;
  // Only the result matters here: the call makes the instance remember the programme for the
  // channel request that follows.
  ASSERT_EQ(TagStream(Tag("News 24", 3), properties), PVR_ERROR_NONE);

  // The host then asks for the channel: catch-up, not the live stream.
  ASSERT_EQ(ChannelStream("News 24", properties), PVR_ERROR_NONE);
  EXPECT_TRUE(properties["streamurl"].starts_with("http://cdn.example/news.m3u8?utc=")) << properties["streamurl"];
  EXPECT_EQ(properties["inputstream"], "inputstream.sorvane");
  // The ordinary stream of this channel reports "timeshift" here, so the mode also tells the two
  // apart.
  EXPECT_EQ(properties["inputstream.sorvane.stream_mode"], "catchup");
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "GetChannelStreamProperties - Catchup stream: http://cdn.example/news.m3u8"));

  // The next channel request is live again.
  ASSERT_EQ(ChannelStream("News 24", properties), PVR_ERROR_NONE);
  // The remembered programme serves one channel request and is then forgotten.
  EXPECT_EQ(properties["streamurl"], "http://cdn.example/news.m3u8|user-agent=TivraTest");
}

}  // namespace
}  // namespace tunora::testing
