/*
 * Pins down the StreamUtils rules with tables: which kind a URL and MIME type give, which names a
 * kind maps to, and how headers join a URL. Each table row is one input with its expected output,
 * and a loop runs them all. The calls share no state, so rows can be added in any order.
 */
#include <gtest/gtest.h>

#include "tunora/utilities/StreamUtils.h"

namespace tunora::utilities {
namespace {

// One row for GetStreamType: its three arguments and the kind expected from them.
struct StreamTypeCase {
  const char* url;
  const char* mimeType;
  bool catchupTs;
  StreamType expected;
};

TEST(StreamUtils, RecognisesStreamTypesByFirstMatchingRule) {
  const StreamTypeCase cases[] = {
      {"http://h/a.m3u8?x=1", "", false, StreamType::HLS},
      {"http://h/x.M3U8", "", false, StreamType::UNRECOGNISED},
      {"plugin://p/a.m3u8", "", false, StreamType::PLUGIN},
      {"http://h/live", "application/x-mpegURL", false, StreamType::HLS},
      {"http://h/live", "application/vnd.apple.mpegurl", false, StreamType::HLS},
      {"http://h/manifest.mpd", "", false, StreamType::DASH},
      {"http://h/live", "application/xml+dash", false, StreamType::DASH},
      {"http://h/a.mpd?f=.m3u8", "", false, StreamType::HLS},
      {"http://h/v.ism/Manifest", "", false, StreamType::SMOOTH_STREAMING},
      {"http://h/v.ismv", "", false, StreamType::UNRECOGNISED},
      {"http://h/v.isma", "", false, StreamType::UNRECOGNISED},
      {"http://h/v", "video/mp2t", false, StreamType::TS},
      {"http://h/v", "", true, StreamType::TS},
      {"http://h/v", "video/mp4", false, StreamType::OTHER_MIME},
      {"http://h/v", "video/mp4", true, StreamType::TS},
      {"http://h/v", "", false, StreamType::UNRECOGNISED},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamUtils::GetStreamType(c.url, c.mimeType, c.catchupTs), c.expected) << c.url << " / " << c.mimeType;
  }
}

TEST(StreamUtils, NamesManifestAndMimeTypes) {
  // Kinds without a manifest type or MIME type give empty strings, not a placeholder. TS has a
  // MIME type but no manifest type, so the two columns are checked separately.
  const struct {
    StreamType type;
    const char* manifest;
    const char* mime;
  } cases[] = {
      {StreamType::HLS, "hls", "application/x-mpegURL"},
      {StreamType::DASH, "mpd", "application/xml+dash"},
      {StreamType::SMOOTH_STREAMING, "ism", "application/vnd.ms-sstr+xml"},
      {StreamType::TS, "", "video/mp2t"},
      {StreamType::PLUGIN, "", ""},
      {StreamType::OTHER_MIME, "", ""},
      {StreamType::UNRECOGNISED, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamUtils::GetManifestType(c.type), c.manifest);
    EXPECT_EQ(StreamUtils::GetMimeType(c.type), c.mime);
  }
}

TEST(StreamUtils, AppendsHeadersInTheSuffixSyntax) {
  const struct {
    const char* url;
    const char* name;
    const char* value;
    bool encode;
    const char* expected;
  } cases[] = {
      {"http://h/s", "user-agent", "abc", false, "http://h/s|user-agent=abc"},
      {"http://h/s|referer=x", "user-agent", "abc", false, "http://h/s|referer=x&user-agent=abc"},
      {"http://h/s|user-agent=old", "user-agent", "abc", false, "http://h/s|user-agent=old"},
      {"http://h/s", "user-agent", "a b", false, "http://h/s|user-agent=a b"},
      {"http://h/s", "user-agent", "a b", true, "http://h/s|user-agent=a%20b"},
      {"http://h/s?user-agent=q", "user-agent", "abc", false, "http://h/s?user-agent=q|user-agent=abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamUtils::AddHeader(c.url, c.name, c.value, c.encode), c.expected) << c.url;
  }
  // The space stays raw here, unlike the "a%20b" of the encoding row above.
  EXPECT_EQ(StreamUtils::AddHeaderToStreamUrl("http://h/s", "referer", "a b"), "http://h/s|referer=a b");
}

}  // namespace
}  // namespace tunora::utilities
