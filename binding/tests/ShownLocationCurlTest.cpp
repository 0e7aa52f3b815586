// How a location is shown, compared with libcurl's own URL parser on many
// URLs put together at random from the forms users, providers and
// attackers write, some with a few bytes changed.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "CurlComparison.h"
#include "mivu/tools/ShownLocation.h"

namespace {

using mivu::test_locations::CurlDisagreement;
using mivu::tools::ShownLocation;

// Every secret below holds "PWD" or "TOK" and a letter; nothing else does.
constexpr std::array kSchemes = {"", "http", "HTTP", "https", "HtTp", "ftp", "file", "FILE", "x+y.z-1", "1http",
                                 "data", "tv", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
constexpr std::array kSeparators = {":", ":/", "://", ":///", ":////", ":\\\\", ":/\\", "", "//"};
constexpr std::array kUserParts = {"", "", "user@", "user:PWDa@", ":PWDb@", "user:PWDc@ss@", "user:PW/Dd@",
                                   "user:PWDe?x@", "user:PWDf#x@", "user|PWDg@", "user:PWDh;o@", "us%40er:PWDi%3A@",
                                   "@", "user:PWDj@user@"};
constexpr std::array kHosts = {"h", "127.0.0.1", "0x7f.1", "[::1]", "[fe80::1%25eth0]", "[::1", "h%41", "h%00",
                               "a b", "ex!", "", "h|x", "tv.example", "b\xC3\xBC" "cher", "h.", "a_b", "%5B::1%5D",
                               "[::1]x", "localhost", "h%2540", "h%7F", "[fe80::1%25a@b]"};
constexpr std::array kPorts = {"", "", ":", ":80", ":065535", ":65536", ":PWDk", ":+1", ":1:2",
                               ":99999999999999999999"};
constexpr std::array kPaths = {"", "/", "/x", "/live/user/PWDl/1.ts", "/a@b", "/http://user:PWDm@h2/x", "/a b",
                               "/%2e%2e/x", "//x"};
constexpr std::array kQueries = {"", "?q", "?token=TOKa", "?a=1&pass%77ord=TOKb", "?a=1;token=TOKc",
                                 "?token[]=TOKd", "?a=1&amp;token=TOKe", "?next=http://user:PWDn@h3/",
                                 "?next=http%3A%2F%2Fuser%3APWDo%40h%2F", "?mail=a@b", "?x:y@z", "?next=me:PWDp@h"};
constexpr std::array kFragments = {"", "", "#f", "#access_token=TOKf", "#x:y@z"};
constexpr std::array kSuffixes = {"", "", "|User-Agent=ua", "|X-Emby-Token=TOKg",
                                  "|Authorization=Bearer TOKh&User-Agent=x", "|referer=http://user:PWDq@h4/",
                                  "|Cookie=TOKi|R{SSM}|"};
constexpr std::string_view kChangedBytes = "/:@?#|%;&=[]\\ .xA0";

struct RandomLocation {
  std::string text;
  // Bytes were changed after it was put together.
  bool changed = false;
  // Its user part stands behind a scheme (not a file: one) and one to three
  // slashes, or behind "//", and in front of a host.
  bool url = false;
};

class RandomLocations {
 public:
  // The same locations in every run.
  RandomLocations() : m_random(54) {}

  RandomLocation Next() {
    RandomLocation location;
    const std::string scheme = Pick(kSchemes);
    const std::string separator = Pick(kSeparators);
    const std::string host = Pick(kHosts);
    const bool slashes = separator == ":/" || separator == "://" || separator == ":///";
    location.url = ((slashes && !scheme.empty() && scheme.size() <= 40 && scheme != "file" && scheme != "FILE") ||
                    (scheme.empty() && separator == "//")) &&
                   !host.empty();
    location.text = scheme + separator + Pick(kUserParts) + host + Pick(kPorts) + Pick(kPaths) + Pick(kQueries) +
                    Pick(kFragments) + Pick(kSuffixes);
    const unsigned changes = m_random() % 4 == 0 ? m_random() % 4 : 0;
    for (unsigned i = 0; i < changes; ++i) {
      const size_t at = m_random() % (location.text.size() + 1);
      if (m_random() % 2 == 0 && at < location.text.size()) {
        location.text.erase(at, 1);
      } else {
        location.text.insert(at, 1, kChangedBytes[m_random() % kChangedBytes.size()]);
      }
    }
    location.changed = changes > 0;
    return location;
  }

 private:
  template <size_t N>
  std::string Pick(const std::array<const char*, N>& pieces) {
    return pieces[m_random() % N];
  }

  std::mt19937 m_random;
};

TEST(ShownLocationCurl, TheHostShownIsTheHostContactedAndNoUserPartShows) {
  RandomLocations locations;
  int disagreements = 0;
  for (int i = 0; i < 150000 && disagreements < 10; ++i) {
    const RandomLocation location = locations.Next();
    const std::string disagreement = CurlDisagreement(location.text);
    disagreements += !disagreement.empty();
    EXPECT_EQ(disagreement, "") << location.text;
    if (location.changed) continue;
    // Put together unchanged, every secret value is one, and so is every
    // password of a URL.
    const std::string shown = ShownLocation(location.text);
    for (const char* secret : {"TOK", "PWD"}) {
      if (*secret == 'P' && !location.url) continue;
      disagreements += shown.find(secret) != std::string::npos;
      EXPECT_EQ(shown.find(secret), std::string::npos) << location.text << " shows as " << shown;
    }
  }
}

}  // namespace
