/*
 * Checks the catch-up URL matchers and the placeholder counter in two ways. One test runs them
 * beside equivalent regular expressions on thousands of short random URLs and compares the verdict
 * and each captured part. The other gives them inputs of a million characters and more, with fixed
 * expectations and no regular expressions.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "tunora/data/CatchupSourcePatterns.h"

namespace tunora::data::catchup_patterns {
namespace {

// The hand-written matchers must give what the regular expressions they
// replace give; short generated URLs keep the expressions' recursion small.
std::string RandomUrl(std::mt19937& random) {
  static const char* kPrefixes[] = {"http://", "https://", "ftp://", "http:/", ""};
  // The slash is listed twice to make path segments more frequent. The newline is there because
  // '.' in these expressions does not match it, and the braces feed the placeholder count.
  static const char* kPieces[] = {"a",     "b",    "/",     "/",     "?",  "=", ".", "mpegts",
                                  ".m3u8", ".m3u", "index", "live/", "\n", "{", "}"};
  constexpr size_t kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
  std::string url = kPrefixes[random() % 5];
  const size_t length = random() % 12;
  for (size_t i = 0; i < length; ++i) url += kPieces[random() % kPieceCount];
  return url;
}

TEST(CatchupSourcePatterns, AgreeWithTheRegularExpressions) {
  const std::regex flussonicStream("^(http[s]?://[^/]+)/(.*)/([^/]*)(mpegts|\\.m3u8)(\\?.+=.+)?$");
  const std::regex flussonicGeneric("^(http[s]?://[^/]+)/(.*)/([^\\?]*)(\\?.+=.+)?$");
  const std::regex xtreamCodes("^(http[s]?://[^/]+)/(?:live/)?([^/]+)/([^/]+)/([^/\\.]+)(\\.m3u[8]?)?$");
  const std::regex placeholder("\\{[^{]+\\}");

  // A fixed seed yields the same URLs on every run, so a failure can be repeated.
  std::mt19937 random(20261217);
  for (int i = 0; i < 40000; ++i) {
    const std::string url = RandomUrl(random);
    std::smatch m;

    FlussonicStreamMatch stream;
    const bool streamMatched = MatchFlussonicStream(url, stream);
    // A differing verdict ends the test at once; the captures are compared only after a match,
    // when both sides have filled them.
    ASSERT_EQ(streamMatched, std::regex_match(url, m, flussonicStream)) << url;
    if (streamMatched) {
      EXPECT_EQ(stream.host, m[1].str()) << url;
      EXPECT_EQ(stream.channelId, m[2].str()) << url;
      EXPECT_EQ(stream.listType, m[3].str()) << url;
      EXPECT_EQ(stream.streamType, m[4].str()) << url;
      EXPECT_EQ(stream.urlAppend, m[5].str()) << url;
    }

    FlussonicGenericMatch generic;
    const bool genericMatched = MatchFlussonicGeneric(url, generic);
    ASSERT_EQ(genericMatched, std::regex_match(url, m, flussonicGeneric)) << url;
    if (genericMatched) {
      EXPECT_EQ(generic.host, m[1].str()) << url;
      EXPECT_EQ(generic.channelId, m[2].str()) << url;
      EXPECT_EQ(generic.streamName, m[3].str()) << url;
      EXPECT_EQ(generic.urlAppend, m[4].str()) << url;
    }

    XtreamCodesMatch xtream;
    const bool xtreamMatched = MatchXtreamCodes(url, xtream);
    ASSERT_EQ(xtreamMatched, std::regex_match(url, m, xtreamCodes)) << url;
    if (xtreamMatched) {
      EXPECT_EQ(xtream.host, m[1].str()) << url;
      EXPECT_EQ(xtream.userName, m[2].str()) << url;
      EXPECT_EQ(xtream.password, m[3].str()) << url;
      EXPECT_EQ(xtream.channelId, m[4].str()) << url;
      EXPECT_EQ(xtream.extension, m[5].str()) << url;
    }

    // The name part may itself contain '}', so "{a}b}" counts once, while "{}" counts as nothing.
    const auto count = static_cast<size_t>(
        std::distance(std::sregex_iterator(url.begin(), url.end(), placeholder), std::sregex_iterator()));
    ASSERT_EQ(CountPlaceholders(url), count) << url;
  }
}

TEST(CatchupSourcePatterns, LongUrlsAreHandled) {
  // 1,048,576 characters, a length at which a recursive regular expression engine can exhaust the
  // stack.
  const std::string longPath(1 << 20, 'a');
  FlussonicStreamMatch stream;
  EXPECT_TRUE(MatchFlussonicStream("http://s/" + longPath + "/x.m3u8", stream));
  EXPECT_EQ(stream.channelId.size(), longPath.size());
  FlussonicGenericMatch generic;
  EXPECT_TRUE(MatchFlussonicGeneric("http://s/" + longPath + "/" + longPath, generic));
  XtreamCodesMatch xtream;
  // One path segment after the host is too few: user, password and channel are all required.
  EXPECT_FALSE(MatchXtreamCodes("http://s/" + longPath, xtream));
  // Opening braces alone never complete a placeholder, however many there are.
  EXPECT_EQ(CountPlaceholders(std::string(1 << 20, '{')), 0u);
}

}  // namespace
}  // namespace tunora::data::catchup_patterns
