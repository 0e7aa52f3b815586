#include "tunora/LiveStreamProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tunora {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(const std::vector<mivu::addon::PVRStreamProperty>& properties) {
  Entries entries;
  for (const auto& property : properties) entries.emplace_back(property.GetName(), property.GetValue());
  return entries;
}

struct PlayerCase {
  const char* name;
  LivePlayerChoice choice;
  StreamType streamType;
  Entries expected;  // after "streamurl"
};

const Entries kDirectHls = {{"mimetype", "application/x-mpegURL"},
                            {"inputstream", "inputstream.sorvane"},
                            {"inputstream.sorvane.manifest_type", "hls"},
                            {"inputstream.sorvane.is_realtime_stream", "true"}};

TEST(LiveStreamPropertiesTest, ThePlayerFollowsCatchupThenTheChannelThenTheSetting) {
  const PlayerCase cases[] = {
      {"setting picks the direct player", {false, true, "", 0, false}, StreamType::HLS, kDirectHls},
      {"timeshift asks the direct player for its buffer",
       {false, true, "", 0, true},
       StreamType::HLS,
       {kDirectHls[0], kDirectHls[1], kDirectHls[2], kDirectHls[3],
        {"inputstream.sorvane.stream_mode", "timeshift"}}},
      {"catch-up of a server stream takes the direct player whatever is chosen",
       {true, true, "inputstream.vantor", 1, false},
       StreamType::HLS,
       kDirectHls},
      {"setting picks the streaming player",
       {false, true, "", 1, true},
       StreamType::DASH,
       {{"mimetype", "application/xml+dash"},
        {"inputstream", "inputstream.vantor"},
        {"inputstream.vantor.manifest_type", "mpd"}}},
      {"the channel's player wins over the setting",
       {false, false, "inputstream.vantor", 0, true},
       StreamType::TS,
       {{"mimetype", "video/mp2t"}, {"inputstream", "inputstream.vantor"}}},
      {"the channel's direct player has no manifest for a plain stream",
       {false, false, "inputstream.sorvane", 2, false},
       StreamType::UNRECOGNISED,
       {{"inputstream", "inputstream.sorvane"}, {"inputstream.sorvane.is_realtime_stream", "true"}}},
      {"the built-in player is the host's default: nothing is named", {false, true, "", 2, true}, StreamType::HLS,
       {{"mimetype", "application/x-mpegURL"}}},
      {"an unknown setting names nothing either", {false, true, "", 7, true}, StreamType::HLS,
       {{"mimetype", "application/x-mpegURL"}}},
      {"another player of the channel passes through unchanged",
       {false, false, "inputstream.other", 1, true},
       StreamType::HLS,
       {{"mimetype", "application/x-mpegURL"}, {"inputstream", "inputstream.other"}}},
  };
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<mivu::addon::PVRStreamProperty> properties;
    AppendLivePlayerProperties(c.choice, "http://tv/stream", c.streamType, properties);
    Entries expected = {{"streamurl", "http://tv/stream"}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Read(properties), expected);
  }
}

TEST(LiveStreamPropertiesTest, OnlyCatchupOfAStreamTheServerDoesNotServeNeedsACatchupUrl) {
  EXPECT_TRUE((LivePlayerChoice{true, false, "", 0, false}.NeedsCatchupUrl()));
  EXPECT_FALSE((LivePlayerChoice{true, true, "", 0, false}.NeedsCatchupUrl()));
  EXPECT_FALSE((LivePlayerChoice{false, false, "", 0, false}.NeedsCatchupUrl()));
}

TEST(LiveStreamPropertiesTest, CatchupPropertiesReadTheStreamTypeFromTheUrl) {
  std::vector<mivu::addon::PVRStreamProperty> properties;
  AppendCatchupPlayerProperties("http://tv/archive/1.m3u8?utc=5", false, kDirectPlayer, properties);
  EXPECT_EQ(Read(properties), (Entries{{"streamurl", "http://tv/archive/1.m3u8?utc=5"},
                                       {"mimetype", "application/x-mpegURL"},
                                       {"inputstream", "inputstream.sorvane"},
                                       {"inputstream.sorvane.manifest_type", "hls"}}));
  properties.clear();
  AppendCatchupPlayerProperties("http://tv/archive?utc=5", true, kDirectPlayer, properties);
  EXPECT_EQ(Read(properties), (Entries{{"streamurl", "http://tv/archive?utc=5"},
                                       {"mimetype", "video/mp2t"},
                                       {"inputstream", "inputstream.sorvane"}}));
}

TEST(LiveStreamPropertiesTest, TheChannelsOwnPropertiesLeaveOutTheAddOnsKeysAndThePlayer) {
  std::vector<mivu::addon::PVRStreamProperty> properties;
  AppendChannelProperties({{"tivra-force-remux", "true"},
                           {"inputstream", "inputstream.other"},
                           {"http-reconnect", "true"},
                           {"inputstream.other.key", "1"}},
                          properties);
  EXPECT_EQ(Read(properties), (Entries{{"http-reconnect", "true"}, {"inputstream.other.key", "1"}}));
}

TEST(LiveStreamPropertiesTest, TheSettingNamesThreePlayers) {
  EXPECT_EQ(PlayerOfSetting(0), std::optional<std::string>("inputstream.sorvane"));
  EXPECT_EQ(PlayerOfSetting(1), std::optional<std::string>("inputstream.vantor"));
  EXPECT_EQ(PlayerOfSetting(2), std::optional<std::string>("inputstream.lurimo"));
  EXPECT_EQ(PlayerOfSetting(3), std::nullopt);
  EXPECT_EQ(PlayerOfSetting(-1), std::nullopt);
}

}  // namespace
}  // namespace tunora
