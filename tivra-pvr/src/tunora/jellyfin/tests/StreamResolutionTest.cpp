/*
 * Follows a playback request from the loader's decision to the final URL, against a fake Jellyfin
 * server whose PlaybackInfo answers are set per item. The first test covers the choice between the
 * channel's playlist URL and the server; the next ones cover how each shape of answer becomes a
 * URL, or none. The remaining tests look at the request sent, above all its device profile, and at
 * the different rules for recordings. Where it matters, session.json is read back to see how the
 * playback was recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tunora/data/Channel.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::PlaybackScenario;

constexpr const char* kStreamItem = "0c1d2e3f405162738495a6b7c8d9eaf0";

// Stores a login up front and keeps its token, since server URLs end up carrying it as ApiKey. No
// loader exists until a test calls Loader(), which leaves room to change host settings first.
class StreamResolutionTest : public JellyfinTestBed {
 protected:
  StreamResolutionTest() : m_token(StoreLogin(kUserName)) {}

  // Builds new settings and a new loader on each call, so host settings have to be set before it.
  // The previous loader is destroyed, which makes a reference from an earlier call invalid.
  JellyfinChannelLoader& Loader() {
    m_settings = MakeSettings();
    m_loader = std::make_unique<JellyfinChannelLoader>(std::make_shared<JellyfinClient>(m_settings, m_clock),
                                                       m_settings);
    return *m_loader;
  }

  // Uses m_settings, which is null until Loader() has run, so Loader() has to come first.
  data::Channel Channel(const std::string& jellyfinId, const std::string& referenceUrl) {
    data::Channel channel(m_settings);
    channel.jellyfinId = jellyfinId;
    channel.referenceUrl = referenceUrl;
    return channel;
  }

  // Counts the requests made so far. To get the number for one step, take a count before it and
  // subtract.
  size_t PlaybackRequests() { return CountRequests("POST", std::string("/Items/") + kStreamItem + "/PlaybackInfo"); }
  std::string Base() { return Server().BaseUrl(); }

  std::string m_token;
  std::shared_ptr<InstanceSettings> m_settings;
  std::unique_ptr<JellyfinChannelLoader> m_loader;
};

// An empty value leaves the choice to the instance setting, while false forbids what the setting
// would force. The two are not the same.
ChannelOverrides Overrides(std::optional<bool> directPlay, std::optional<bool> remux, std::optional<bool> transcode) {
  ChannelOverrides overrides;
  overrides.forceDirectPlay = directPlay;
  overrides.forceRemux = remux;
  overrides.forceTranscode = transcode;
  return overrides;
}

// A real server's refusal still lists the media sources it could not play.
PlaybackScenario Refusal(const std::string& errorCode) {
  // The media source is complete, with an id and a path, so the error code alone tells the loader
  // not to play it.
  PlaybackScenario scenario;
  scenario.errorCode = errorCode;
  scenario.mediaSourceId = "refused";
  scenario.path = "http://tuner/refused.ts";
  scenario.playSessionId = "p2";
  return scenario;
}

// Has a play session id but nothing to play, so an id in the answer must not pass for success.
PlaybackScenario WithoutMediaSources() {
  PlaybackScenario scenario;
  scenario.noMediaSources = true;
  scenario.playSessionId = "p1";
  return scenario;
}

PlaybackScenario Transcoding(const std::string& url, const std::string& liveStreamId = "") {
  PlaybackScenario scenario;
  scenario.transcodingUrl = url;
  scenario.liveStreamId = liveStreamId;
  return scenario;
}

PlaybackScenario FromPath(const std::string& path) {
  PlaybackScenario scenario;
  scenario.path = path;
  return scenario;
}

TEST_F(StreamResolutionTest, PlaylistOrServerAsTheDecisionTableSays) {
  // One answer serves every case, because the table varies only the choice between playlist and
  // server.
  Server().State().Playback().SetScenario(kStreamItem, Transcoding("/videos/x/master.m3u8?a=1"));
  const std::string playlist = "http://localhost:9981/stream/1";
  const std::string played = "http://127.0.0.1:9981/stream/1";  // the configured server's host
  enum Outcome { PLAYLIST, SERVER, NOTHING };
  // The cases fix an order of precedence. Catch-up uses the playlist or nothing; otherwise the
  // channel's direct play beats its remux, and the channel's own choice beats the setting. A
  // missing playlist URL sends playback to the server, provided there is an item id to ask for.
  const struct {
    const char* label;
    bool catchup;
    std::string referenceUrl;
    std::string jellyfinId;
    ChannelOverrides overrides;
    bool forceRemuxSetting;
    bool forceTranscodingSetting;
    Outcome outcome;
  } cases[] = {
      // Forced transcoding also forbids the server's stream copies.
      {"catch-up plays the playlist whatever is forced", true, playlist, kStreamItem, Overrides({}, true, true), true, true,
       PLAYLIST},
      {"catch-up without a playlist URL", true, "", kStreamItem, {}, false, false, NOTHING},
      {"forced direct play beats remux", false, playlist, kStreamItem, Overrides(true, true, {}), false, false, PLAYLIST},
      {"the channel's remux", false, playlist, kStreamItem, Overrides({}, true, {}), false, false, SERVER},
      {"the setting's remux", false, playlist, kStreamItem, {}, true, false, SERVER},
      {"the setting's transcoding", false, playlist, kStreamItem, {}, false, true, SERVER},
      {"the channel forbids the setting's remux", false, playlist, kStreamItem, Overrides({}, false, {}), true, false,
       PLAYLIST},
      {"nothing forced", false, playlist, kStreamItem, {}, false, false, PLAYLIST},
      {"no playlist URL", false, "", kStreamItem, {}, false, false, SERVER},
      {"neither a playlist URL nor a server id", false, "", "", {}, false, false, NOTHING},
  };
  for (const auto& c : cases) {
    // Mind the names: the host setting "forceTranscode" carries the remux choice, and
    // "forceTranscoding" the forced transcoding. Swapping them would add the copy parameters to
    // the wrong cases.
    Host().Settings().Set("forceTranscode", c.forceRemuxSetting);
    Host().Settings().Set("forceTranscoding", c.forceTranscodingSetting);
    JellyfinChannelLoader& loader = Loader();
    // The server keeps its request list across cases, so only the difference belongs to this one.
    const size_t requestsBefore = PlaybackRequests();
    const LivePlaybackResult result = loader.ResolveLivePlayback(Channel(c.jellyfinId, c.referenceUrl), c.overrides,
                                                                 c.catchup);
    EXPECT_EQ(result.playlistDirectPlay, c.outcome == PLAYLIST) << c.label;
    // The playlist and the empty outcome must be reached without asking the server at all, and a
    // server playback asks exactly once.
    EXPECT_EQ(PlaybackRequests() - requestsBefore, c.outcome == SERVER ? 1u : 0u) << c.label;
    const std::string copies = c.forceTranscodingSetting ? "&allowVideoStreamCopy=false&allowAudioStreamCopy=false" : "";
    // For the server the answer "/videos/x/master.m3u8?a=1" gets the base address in front,
    // "master" turned into "live", the copy parameters if transcoding is forced, and the key last.
    // For the playlist only the loopback host changes.
    const std::string expected = c.outcome == PLAYLIST ? played
                                 : c.outcome == SERVER ? Base() + "/videos/x/live.m3u8?a=1" + copies + "&ApiKey=" + m_token
                                                       : "";
    EXPECT_EQ(result.url, expected) << c.label;
  }
}

// Every shape of PlaybackInfo answer, end to end.
TEST_F(StreamResolutionTest, EachAnswerGivesItsUrl) {
  const std::string item = kStreamItem;
  // A transcoding URL is used if it is a clean server path; otherwise the media source's path, if
  // it is a usable URL; otherwise a live.m3u8 address built from the item and its ids, which may
  // be empty. The key is added only to URLs on the server, and only if the query lacks it. It goes
  // before a "#" fragment or "|" player options, because text after those is not part of the
  // query. Ids are escaped, so "ls 1" becomes "ls%201".
  const struct {
    const char* label;
    std::string transcodingUrl;
    std::string path;
    std::string liveStreamId;
    std::string mediaSourceId;
    std::string expected;  // "{base}" and "{token}" filled in
    const char* playMethod;
  } cases[] = {
      {"a transcoding URL that carries the key",
       "/videos/" + item + "/master.m3u8?allowVideoStreamCopy=true&ApiKey={token}&x=1", "", "", "",
       "{base}/videos/" + item + "/live.m3u8?ApiKey={token}&x=1", "Transcode"},
      {"a transcoding URL without a query", "/videos/" + item + "/stream.m3u8", "", "", "",
       "{base}/videos/" + item + "/stream.m3u8?ApiKey={token}", "Transcode"},
      {"a loopback live-stream file", "", "http://localhost:8096/LiveTv/LiveStreamFiles/ls1/stream.ts", "", "",
       "{base}/LiveTv/LiveStreamFiles/ls1/stream.ts?ApiKey={token}", "DirectPlay"},
      {"a loopback tuner", "", "http://127.0.0.2:5004/tuner/1", "", "", "http://127.0.0.1:5004/tuner/1",
       "DirectPlay"},
      {"a remote path", "", "https://tv.example/live/1.ts", "", "", "https://tv.example/live/1.ts", "DirectPlay"},
      {"a file on the server", "", "/srv/tv/1.ts", "ls 1", "ms1",
       "{base}/Videos/" + item + "/live.m3u8?LiveStreamId=ls%201&MediaSourceId=ms1&ApiKey={token}", "DirectPlay"},
      {"a transcoding URL that is no server path", "https://elsewhere.example/x.m3u8?a=1", "https://tv.example/1.ts",
       "", "", "https://tv.example/1.ts", "DirectPlay"},
      {"neither, and no ids", "", "", "", "",
       "{base}/Videos/" + item + "/live.m3u8?LiveStreamId=&MediaSourceId=&ApiKey={token}", "DirectPlay"},
      {"a server URL with a fragment", "", "http://localhost:8096/LiveTv/LiveStreamFiles/ls1/stream.ts?a=1#t=5", "",
       "", "{base}/LiveTv/LiveStreamFiles/ls1/stream.ts?a=1&ApiKey={token}#t=5", "DirectPlay"},
      {"a server URL with player options", "/videos/" + item + "/stream.m3u8|User-Agent=tv", "", "", "",
       "{base}/videos/" + item + "/stream.m3u8?ApiKey={token}|User-Agent=tv", "Transcode"},
      {"a fragment that names the key", "", "http://localhost:8096/LiveTv/LiveStreamFiles/ls1/stream.ts#ApiKey=x",
       "", "", "{base}/LiveTv/LiveStreamFiles/ls1/stream.ts?ApiKey={token}#ApiKey=x", "DirectPlay"},
      {"a path with a line break", "", "http://127.0.0.1/x\r\nX-Injected: 1", "ls1", "ms1",
       "{base}/Videos/" + item + "/live.m3u8?LiveStreamId=ls1&MediaSourceId=ms1&ApiKey={token}", "DirectPlay"},
      {"a path with a space", "", "https://tv.example/live 1.ts", "", "",
       "{base}/Videos/" + item + "/live.m3u8?LiveStreamId=&MediaSourceId=&ApiKey={token}", "DirectPlay"},
      {"a transcoding URL with a line break", "/videos/" + item + "/a.m3u8\nX-Injected: 1", "", "", "",
       "{base}/Videos/" + item + "/live.m3u8?LiveStreamId=&MediaSourceId=&ApiKey={token}", "DirectPlay"},
  };
  JellyfinChannelLoader& loader = Loader();
  for (const auto& c : cases) {
    PlaybackScenario scenario;
    scenario.transcodingUrl = c.transcodingUrl;
    scenario.path = c.path;
    scenario.liveStreamId = c.liveStreamId;
    scenario.mediaSourceId = c.mediaSourceId;
    std::string expected = c.expected;
    // The server's address and the token are known only at run time, so the table holds
    // placeholders for them.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"{base}", Base()}, {"{token}", m_token}}) {
      // The transcoding URL is filled in too, since the first case has the server send the key
      // itself. Each search starts from the beginning and the loop ends when no placeholder is
      // left.
      for (std::string* text : {&expected, &scenario.transcodingUrl})
        for (size_t at; (at = text->find(from)) != std::string::npos;) text->replace(at, from.size(), to);
    }
    Server().State().Playback().SetScenario(item, scenario);
    EXPECT_EQ(loader.GetItemStreamUrl(item, {}), expected) << c.label;
    // "Transcode" is recorded only when the server's transcoding URL was used. The live.m3u8
    // address built as a last resort counts as "DirectPlay", though it is played from the server
    // as well.
    EXPECT_EQ(ParseJson(ReadFile(UserFolder() + "session.json"))["PlayMethod"], c.playMethod) << c.label;
  }
  // Logged by the cases whose transcoding URL or path was passed over, so that a fallback can be
  // told from a plain answer.
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "GetItemStreamUrlInternal - Ignoring a transcoding URL that is not a server path"));
  EXPECT_TRUE(
      Logged(ADDON_LOG_WARNING, "GetItemStreamUrlInternal - Ignoring a stream path with control characters or spaces"));
}

TEST_F(StreamResolutionTest, FailedAnswersGiveNoUrl) {
  const std::string item = kStreamItem;
  JellyfinChannelLoader& loader = Loader();
  // A case sets either a scenario, for an answer that is well formed but unusable, or a fault, for
  // one that is broken before the loader can use it.
  const struct {
    const char* label;
    std::optional<PlaybackScenario> scenario;
    std::optional<Fault> fault;
    const char* log;
  } cases[] = {
      {"no media sources", WithoutMediaSources(), {},
       "GetItemStreamUrlInternal - PlaybackInfo returned no media sources for item "},
      {"playback refused, its sources listed", Refusal("NoCompatibleStream"), {},
       "GetItemStreamUrlInternal - PlaybackInfo refused for 0c1d2e3f405162738495a6b7c8d9eaf0: NoCompatibleStream"},
      {"a server error", {}, Fault::Status(500, true),
       "GetItemStreamUrlInternal - PlaybackInfo returned no media sources for item "},
      {"a member of the wrong type", {}, Fault::Body(200, R"({"MediaSources":[{"Path":{"a":1}}]})"),
       "GetItemStreamUrl - Exception parsing PlaybackInfo: "},
  };
  for (const auto& c : cases) {
    if (c.scenario) Server().State().Playback().SetScenario(item, *c.scenario);
    // The scenario of an earlier case is still set; the fault takes its place for this path until
    // it is cleared below.
    if (c.fault) Server().SetFault("/Items/" + item + "/PlaybackInfo", *c.fault);
    // Even the member of the wrong type, which makes reading the JSON throw, has to end in an
    // empty URL and a log line, with no exception reaching the caller.
    EXPECT_EQ(loader.GetItemStreamUrl(item, {}), "") << c.label;
    EXPECT_TRUE(Logged(ADDON_LOG_ERROR, c.log)) << c.label;
    Server().ClearFaults();
  }
  EXPECT_FALSE(std::filesystem::exists(UserFolder() + "session.json")) << "a failed resolution writes nothing";
  // Without a client there is no server to ask, and the loader has to answer with an empty URL.
  JellyfinChannelLoader unconnected(nullptr, MakeSettings());
  EXPECT_EQ(unconnected.GetItemStreamUrl(item, {}), "");
}

TEST_F(StreamResolutionTest, TheRequestCarriesTheProfileOfTheChannel) {
  // Table entry 1 is 2 Mbit/s, which the expected URL shows split into 1800000 for video and
  // 200000 for audio. It is set before Loader() so that the new settings hold it.
  Host().Settings().Set("maxStreamingBitrate", 1);
  JellyfinChannelLoader& loader = Loader();
  ChannelOverrides overrides;
  // This player keeps "master.m3u8"; without the override the URL below would say "live.m3u8".
  overrides.inputstream = "inputstream.vantor";
  Server().State().Playback().SetScenario(kStreamItem, Transcoding("/videos/x/master.m3u8?a=1"));
  EXPECT_EQ(loader.GetLiveStreamUrl(kStreamItem, overrides),
            Base() + "/videos/x/master.m3u8?a=1&VideoBitrate=1800000&AudioBitrate=200000&ApiKey=" + m_token);
  // back() takes the latest matching request, the one the call above has just made.
  const auto request = Server().Requests().Matching("POST", std::string("/Items/") + kStreamItem + "/PlaybackInfo").back();
  const Json::Value body = ParseJson(request.body);
  EXPECT_EQ(body["UserId"], UserId(kUserName));
  EXPECT_EQ(body["AutoOpenLiveStream"], true);
  // The profile has to be built with the channel's overrides, so it is compared with what the
  // loader builds for the same ones, first in the raw body and then as the server stored it.
  EXPECT_EQ(body["DeviceProfile"], loader.BuildDeviceProfile(overrides));
  EXPECT_EQ(Server().State().Playback().LastDeviceProfile(), loader.BuildDeviceProfile(overrides));
}

TEST_F(StreamResolutionTest, RecordingsStreamStaticOrRemuxedWhileRecording) {
  // A limit is set on purpose: the recording that is still in progress must ignore it.
  Host().Settings().Set("maxStreamingBitrate", 1);
  JellyfinChannelLoader& loader = Loader();
  const std::string recording = "7a6b5c4d3e2f10011223344556677889";
  const std::string path = "/Items/" + recording + "/PlaybackInfo";

  ChannelOverrides directPlay;
  directPlay.forceDirectPlay = true;

  Server().State().Playback().SetScenario(recording, FromPath("/srv/recordings/1.ts"));
  // The second argument says whether the recording is still in progress. When it is not, the URL
  // is the static stream of the item, and the path in the answer plays no part.
  EXPECT_EQ(loader.GetRecordingStreamUrl(recording, false, directPlay),
            Base() + "/Videos/" + recording + "/stream?static=true&ApiKey=" + m_token)
      << "a finished recording streams its file; a path is not used";
  // The server keeps only the last profile, so it is read here, before the next request replaces
  // it.
  Json::Value profile = Server().State().Playback().LastDeviceProfile();
  EXPECT_EQ(profile["DirectPlayProfiles"].size(), 2u) << "the channel's direct play holds";
  for (const Json::Value& transcoding : profile["TranscodingProfiles"]) EXPECT_EQ(transcoding["MinSegments"], "3");

  Server().State().Playback().SetScenario(
      recording, Transcoding("/videos/r/master.m3u8?VideoBitrate=9&AudioBitrate=1", "ls-rec"));
  // The same channel override is passed again but has no effect now. Under the limit, a live
  // channel's URL would have its bitrates replaced by 1800000 and 200000; here the server's 9 and
  // 1 stay.
  EXPECT_EQ(loader.GetRecordingStreamUrl(recording, true, directPlay),
            Base() + "/videos/r/master.m3u8?VideoBitrate=9&AudioBitrate=1&ApiKey=" + m_token)
      << "remuxed while recording: the server's bitrates and the master playlist stay";
  profile = Server().State().Playback().LastDeviceProfile();
  EXPECT_EQ(profile["DirectPlayProfiles"], Json::Value(Json::arrayValue)) << "never direct while recording";
  // The limit of 2 Mbit/s set at the top would show here if it applied.
  EXPECT_EQ(profile["MaxStreamingBitrate"], 1000000000);
  for (const Json::Value& transcoding : profile["TranscodingProfiles"]) {
    EXPECT_EQ(transcoding["MinSegments"], "3");
    EXPECT_FALSE(transcoding.isMember("MaxAudioChannels"));
  }
  const Json::Value record = ParseJson(ReadFile(UserFolder() + "session.json"));
  // Marks the session as one of a recording still being written; the live sessions in the other
  // tests record false.
  EXPECT_EQ(record["InProgress"], true);
  EXPECT_EQ(record["ItemId"], recording);

  // Replaces the scenario once more. The empty answer gives no URL, and the log names the
  // recording, not a channel item.
  Server().State().Playback().SetScenario(recording, WithoutMediaSources());
  EXPECT_EQ(loader.GetRecordingStreamUrl(recording, true, {}), "");
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "GetRecordingStreamUrlInternal - PlaybackInfo returned no media sources "
                                      "for recording " + recording));
}

}  // namespace
}  // namespace tunora::jellyfin::testing
