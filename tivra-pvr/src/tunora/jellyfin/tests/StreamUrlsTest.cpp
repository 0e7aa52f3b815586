/*
 * Tests the loader's URL rewriting on its own, with no server and no requests. One table drives
 * the changes made to a transcoding URL: bitrates, stream copies and the playlist name. The others
 * cover the two ways a loopback address is replaced: RewriteLocalhost swaps the host alone, while
 * RebaseLoopbackStreamFile puts the whole server base in front of the path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora::jellyfin {
namespace {

// A loader that has made no request: its bitrate limit is the table's.
class StreamUrlsTest : public ::testing::Test {
 protected:
  // Host settings come first, because the settings object made below is meant to pick them up. The
  // client is null, which is enough for functions that only edit text. Each call destroys the
  // loader of the call before.
  JellyfinChannelLoader& Loader(int maxStreamingBitrate, const std::string& serverAddress = "http://nas.local:8096") {
    m_host.Host().Settings().Set("maxStreamingBitrate", maxStreamingBitrate);
    m_host.Host().Settings().Set("jellyfinServerAddress", serverAddress);
    m_loader = std::make_unique<JellyfinChannelLoader>(nullptr, std::make_shared<InstanceSettings>());
    return *m_loader;
  }

  // Declared before the loader, so it is destroyed after it and the loader never outlives its
  // host.
  utilities::testing::InProcessHost m_host;
  std::unique_ptr<JellyfinChannelLoader> m_loader;
};

TEST_F(StreamUrlsTest, TranscodingUrlsBecomeThePlayersUrls) {
  // An index into the bitrate table, not a bitrate.
  constexpr int kUnlimited = 15;
  const std::string base = "http://nas.local:8096";
  // Audio gets a tenth of the limit, at most 384000. Entry 1 is 2000000, so 200000 for audio and
  // 1800000 for video; entry 3 is 5000000, whose tenth of 500000 is cut to 384000, leaving
  // 4616000. The server's own bitrates are removed and the new ones added at the end, except with
  // remux or no limit. allowVideoStreamCopy=true is dropped even when nothing is forced, but
  // allowAudioStreamCopy=true only under forced transcoding, which also wins over remux.
  const struct {
    const char* label;
    int tableIndex;
    std::string transcodingUrl;
    bool vantor;
    bool transcode;
    bool remux;
    std::string expected;
  } cases[] = {
      {"no query: only prefixed", kUnlimited, "/videos/1/master.m3u8", false, false, false,
       "/videos/1/master.m3u8"},
      {"a query that empties out keeps its '?'", kUnlimited, "/videos/1/master.m3u8?allowVideoStreamCopy=true",
       false, false, false, "/videos/1/live.m3u8?"},
      {"unlimited keeps the server's bitrates", kUnlimited,
       "/videos/1/master.m3u8?VideoBitrate=7&AudioBitrate=1&allowAudioStreamCopy=true", false, false, false,
       "/videos/1/live.m3u8?VideoBitrate=7&AudioBitrate=1&allowAudioStreamCopy=true"},
      {"2 Mbit/s split nine to one", 1, "/videos/1/stream.m3u8?VideoBitrate=7&x=1&AudioBitrate=1", false, false,
       false, "/videos/1/live.m3u8?x=1&VideoBitrate=1800000&AudioBitrate=200000"},
      {"the audio share stops at 384 kbit/s", 3, "/videos/1/master.m3u8?x=1", false, false, false,
       "/videos/1/live.m3u8?x=1&VideoBitrate=4616000&AudioBitrate=384000"},
      {"remux only keeps the server's bitrates", 1, "/videos/1/master.m3u8?VideoBitrate=7&AudioBitrate=1", false,
       false, true, "/videos/1/live.m3u8?VideoBitrate=7&AudioBitrate=1"},
      {"forced transcoding forbids stream copies", kUnlimited,
       "/videos/1/master.m3u8?allowAudioStreamCopy=true&allowVideoStreamCopy=true&a=1", false, true, true,
       "/videos/1/live.m3u8?a=1&allowVideoStreamCopy=false&allowAudioStreamCopy=false"},
      {"forced transcoding under a limit", 1, "/videos/1/master.m3u8?a=1", false, true, false,
       "/videos/1/live.m3u8?a=1&VideoBitrate=1800000&AudioBitrate=200000&allowVideoStreamCopy=false"
       "&allowAudioStreamCopy=false"},
      {"the vantor player keeps the master playlist", kUnlimited, "/videos/1/master.m3u8?a=1", true, false, false,
       "/videos/1/master.m3u8?a=1"},
      {"'stream' goes first, 'master' only without it", kUnlimited, "/videos/master/stream.m3u8?a=1", false, false,
       false, "/videos/master/live.m3u8?a=1"},
      {"prefix tests are case-sensitive; empty pieces stay", kUnlimited,
       "/v/main.m3u8?allowvideostreamcopy=true&&b=2", false, false, false,
       "/v/main.m3u8?allowvideostreamcopy=true&&b=2"},
  };
  for (const auto& c : cases) {
    // The limit is read from the loader's settings, hence a new loader for each case; the base
    // address is passed in and only put in front.
    EXPECT_EQ(Loader(c.tableIndex).PostProcessTranscodingUrl(base, c.transcodingUrl, c.vantor, c.transcode, c.remux),
              base + c.expected)
        << c.label;
  }
}

TEST_F(StreamUrlsTest, LoopbackHostsGiveWayToTheServer) {
  const std::pair<std::string, std::string> rewrites[] = {
      {"http://localhost:5004/tuner/1", "http://nas.local:5004/tuner/1"},
      {"http://viewer:pw@127.0.0.1/x?y=1", "http://viewer:pw@nas.local/x?y=1"},
      {"http://[::1]:80/x", "http://nas.local:80/x"},
      {"http://127.0.0.1:5004/tuner/1?user=me@mail.example", "http://nas.local:5004/tuner/1?user=me@mail.example"},
      {"http://localhost/logo@2x.png", "http://nas.local/logo@2x.png"},
      {"http://u:p@w@localhost/x", "http://u:p@w@localhost/x"},
      {"rtsp://LOCALHOST/x", "rtsp://nas.local/x"},
      {"http://10.0.0.1:5004/x", "http://10.0.0.1:5004/x"},
      {"http://127.0.0.1.evil/x", "http://127.0.0.1.evil/x"},
      {"no scheme", "no scheme"},
  };
  JellyfinChannelLoader& loader = Loader(15);
  for (const auto& [url, expected] : rewrites) {
    std::string rewritten = url;
    loader.RewriteLocalhost(rewritten);
    EXPECT_EQ(rewritten, expected) << url;
  }
  std::string unconfigured = "http://localhost/x";
  // With no server address there is no host to put in, so the URL stays as it is. This call also
  // replaces the loader used above, whose reference must not be used from here on.
  Loader(15, "").RewriteLocalhost(unconfigured);
  EXPECT_EQ(unconfigured, "http://localhost/x") << "no server address";

  const std::string base = "https://nas.local:8920";
  const std::pair<std::string, std::string> rebases[] = {
      {"http://localhost:8096/LiveTv/LiveStreamFiles/ab/stream.ts", base + "/LiveTv/LiveStreamFiles/ab/stream.ts"},
      {"http://127.0.0.1/LiveTv/LiveStreamFiles/ab/stream.ts?x=1", base + "/LiveTv/LiveStreamFiles/ab/stream.ts?x=1"},
      {"http://127.0.0.1:8096/LiveTv/LiveStreamFiles/ab/stream.ts?mail=a@b",
       base + "/LiveTv/LiveStreamFiles/ab/stream.ts?mail=a@b"},
      {"http://localhost:8096/Other/ab", "http://localhost:8096/Other/ab"},
      {"http://tuner:8096/LiveTv/LiveStreamFiles/ab/stream.ts", "http://tuner:8096/LiveTv/LiveStreamFiles/ab/stream.ts"},
  };
  for (const auto& [url, expected] : rebases) {
    std::string rebased = url;
    JellyfinChannelLoader::RebaseLoopbackStreamFile(rebased, base);
    EXPECT_EQ(rebased, expected) << url;
  }
  // An empty base would leave a bare path, so the URL is kept unchanged instead.
  std::string noBase = "http://localhost/LiveTv/LiveStreamFiles/ab";
  JellyfinChannelLoader::RebaseLoopbackStreamFile(noBase, "");
  EXPECT_EQ(noBase, "http://localhost/LiveTv/LiveStreamFiles/ab");
}

}  // namespace
}  // namespace tunora::jellyfin
