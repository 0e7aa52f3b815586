/*
 * Checks what the fake server answers when a client asks how to play an item, and how it keeps
 * track of opened live streams. The server is loaded with a channel, a recording and three
 * scripted scenarios; PlaybackInfo posts a device profile for an item id and returns the parsed
 * answer. The tests compare that answer with the fixture and, for live streams, with the state
 * inside the server, which they read directly through State().
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>

#include <string>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/Fixture.h"
#include "TestClient.h"

namespace fakejellyfin {
namespace {

class PlaybackRoutesTest : public ::testing::Test {
 protected:
  // The ids decide the path taken: "c1" and "f1" have no scenario and get the answer for a channel
  // and a recording, while "r1" to "r3" exist just as Playback entries. The Bitrate is text here
  // and is expected as a number in the answer.
  PlaybackRoutesTest() {
    std::string error;
    EXPECT_TRUE(LoadFixture(R"({"LiveTv":{"Channels":[{"Id":"c1","Name":"Arte"}]},
        "Recordings":{"Items":[{"Id":"f1","Name":"Film","StartDate":"2024-01-01T20:00:00Z",
                                "EndDate":"2024-01-01T22:00:00Z"}]},
        "Playback":[{"ItemId":"r1","Path":"http://tuner/1.ts","MediaSourceId":"m1","Bitrate":"5000"},
                    {"ItemId":"r2","ErrorCode":"NoCompatibleStream","Path":"http://tuner/2.ts"},
                    {"ItemId":"r3","NoMediaSources":true}]})",
                            m_server.State(), error))
        << error;
    const std::string userId = m_server.State().AddUser("viewer", "pw", false);
    m_token = m_server.State().IssueToken(userId, {"Test", "Box", "box-1", "1.0"}).token;
    EXPECT_TRUE(m_server.Start());
  }

  // Returns the raw result without checking it, because the callers expect different statuses:
  // 200, 204 or 404.
  httplib::Result Post(const std::string& target, const std::string& body) {
    httplib::Client client("127.0.0.1", m_server.Port());
    return client.Post(target, {{"Authorization", std::string(kClientHeader) + ", Token=\"" + m_token + "\""}}, body,
                       "application/json");
  }

  // The status is a parameter so that an unknown item can be tested too. Returns a null value when
  // there was no response.
  Json::Value PlaybackInfo(const std::string& itemId, int status = 200) {
    const auto result = Post("/Items/" + itemId + "/PlaybackInfo",
                             R"({"UserId":"u","DeviceProfile":{"Name":"Mivu"},"AutoOpenLiveStream":true})");
    EXPECT_TRUE(result);
    if (!result) return {};
    EXPECT_EQ(result->status, status) << itemId;
    Json::Value answer;
    Json::Reader().parse(result->body, answer);
    return answer;
  }

  FakeJellyfinServer m_server;
  std::string m_token;
};

TEST_F(PlaybackRoutesTest, ALiveChannelIsTranscodedFromAnOpenedLiveStream) {
  const Json::Value answer = PlaybackInfo("c1");
  // A reference into answer, which stays alive for the whole test.
  const Json::Value& source = answer["MediaSources"][0];
  const std::string liveStreamId = source["LiveStreamId"].asString();
  EXPECT_EQ(liveStreamId.size(), 32u);
  EXPECT_EQ(answer["PlaySessionId"].asString().size(), 32u);
  const std::string transcodingUrl = source["TranscodingUrl"].asString();
  EXPECT_TRUE(transcodingUrl.starts_with("/videos/c1/master.m3u8?")) << transcodingUrl;
  // The "&" on both sides shows that the token is a complete parameter value, not the start of a
  // longer one.
  EXPECT_NE(transcodingUrl.find("&ApiKey=" + m_token + "&"), std::string::npos);
  EXPECT_NE(transcodingUrl.find("&LiveStreamId=" + liveStreamId), std::string::npos);
  // The profile comes from the body PlaybackInfo posted, so this shows that the server stores what
  // the client sent.
  EXPECT_EQ(m_server.State().Playback().LastDeviceProfile()["Name"], "Mivu");
  // Asking for playback has already opened the stream: the id in the answer is the one open id,
  // and it stays open until the client closes it.
  EXPECT_EQ(m_server.State().Playback().OpenLiveStreams(), std::set<std::string>{liveStreamId});

  EXPECT_EQ(Post("/LiveStreams/Close?liveStreamId=" + liveStreamId, "")->status, 204);
  EXPECT_TRUE(m_server.State().Playback().OpenLiveStreams().empty());
  // Closing an id that was never opened gets 204 as well, so a client cannot tell the two cases
  // apart.
  EXPECT_EQ(Post("/LiveStreams/Close?liveStreamId=unknown", "")->status, 204);
}

TEST_F(PlaybackRoutesTest, AFinishedRecordingIsAFiniteFileALiveChannelAnEndlessStream) {
  // Copied, not bound to a reference into the answer: PlaybackInfo returns a temporary that is
  // gone after this statement.
  const Json::Value file = PlaybackInfo("f1")["MediaSources"][0];
  EXPECT_FALSE(file["IsInfiniteStream"].asBool());
  EXPECT_FALSE(file["IsRemote"].asBool());
  EXPECT_TRUE(file["SupportsDirectPlay"].asBool());
  const Json::Value live = PlaybackInfo("c1")["MediaSources"][0];
  EXPECT_TRUE(live["IsInfiniteStream"].asBool());
}

// "r1" is played from its path without transcoding, "r2" is refused with an error code, and "r3"
// has an empty list of sources. All three are sent with status 200; a 404 is for an id the fixture
// does not know.
TEST_F(PlaybackRoutesTest, ScenariosFromTheFixture) {
  const Json::Value direct = PlaybackInfo("r1");
  EXPECT_EQ(direct["MediaSources"][0]["Path"], "http://tuner/1.ts");
  EXPECT_EQ(direct["MediaSources"][0]["Id"], "m1");
  EXPECT_EQ(direct["MediaSources"][0]["Bitrate"].asInt(), 5000);
  for (const char* absent : {"TranscodingUrl", "LiveStreamId"})
    EXPECT_FALSE(direct["MediaSources"][0].isMember(absent)) << absent;
  // No live stream was opened and nothing is transcoded for this scenario, and the answer has no
  // session id either.
  EXPECT_FALSE(direct.isMember("PlaySessionId"));

  // A refusal still lists the media sources it could not play.
  const Json::Value refused = PlaybackInfo("r2");
  EXPECT_EQ(refused["ErrorCode"], "NoCompatibleStream");
  ASSERT_EQ(refused["MediaSources"].size(), 1u);
  EXPECT_EQ(refused["MediaSources"][0]["Path"], "http://tuner/2.ts");
  EXPECT_FALSE(direct.isMember("ErrorCode"));
  EXPECT_EQ(PlaybackInfo("r3")["MediaSources"].size(), 0u);
  PlaybackInfo("unknown", 404);

  // Loads into a separate state, so the running server keeps its own fixture.
  ServerState state;
  std::string error;
  EXPECT_FALSE(LoadFixture(R"({"Playback":[{"Path":"x"}]})", state, error));
  EXPECT_EQ(error, "a playback scenario without an ItemId");
}

}  // namespace
}  // namespace fakejellyfin
