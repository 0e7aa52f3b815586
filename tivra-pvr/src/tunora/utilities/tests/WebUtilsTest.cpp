#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::utilities {
namespace {

struct AuthorityCase {
  const char* url;
  bool ok;
  const char* host;
  size_t hostEnd;
  size_t authorityEnd;
};

TEST(WebUtils, SplitsAuthorities) {
  const AuthorityCase cases[] = {
      {"http://user:pw@[::1]:8096/path", true, "[::1]", 20, 25},
      {"http://host", true, "host", 11, 11},
      {"http://host:8096?x", true, "host", 11, 16},
      {"https://u@host#f", true, "host", 14, 14},
      {"http://[fe80::1%25eth0]/", true, "[fe80::1%25eth0]", 23, 23},
      {"http://u:p%40w@c/", true, "c", 16, 16},
      {"http://a@b@c/", false, "", 0, 0},
      {"http://h/p@x", true, "h", 8, 8},
      {"http://u@h?q=a@b", true, "h", 10, 10},
      {"http://u:pw/x@h/", false, "", 0, 0},
      {"http://", true, "", 7, 7},
      {"host:8096", false, "", 0, 0},
      {"http://[::1/x", false, "", 0, 0},
      {"http://[::1", false, "", 0, 0},
  };
  for (const auto& c : cases) {
    WebUtils::UrlAuthority authority{99, 99, 99};
    const std::string url = c.url;
    ASSERT_EQ(WebUtils::SplitAuthority(url, authority), c.ok) << url;
    if (!c.ok) {
      EXPECT_EQ(authority.hostStart, 99u) << "written on failure: " << url;
      continue;
    }
    EXPECT_EQ(url.substr(authority.hostStart, authority.hostEnd - authority.hostStart), c.host) << url;
    EXPECT_EQ(authority.hostEnd, c.hostEnd) << url;
    EXPECT_EQ(authority.authorityEnd, c.authorityEnd) << url;
  }
}

TEST(WebUtils, TestsOrigins) {
  EXPECT_TRUE(WebUtils::IsOnOrigin("http://a:8096/x", "http://a:8096"));
  EXPECT_TRUE(WebUtils::IsOnOrigin("http://a:8096", "http://a:8096"));
  EXPECT_TRUE(WebUtils::IsOnOrigin("http://a:8096?q", "http://a:8096"));
  EXPECT_TRUE(WebUtils::IsOnOrigin("http://a:8096#f", "http://a:8096"));
  EXPECT_FALSE(WebUtils::IsOnOrigin("http://a:8096/x", "http://a:809"));
  EXPECT_FALSE(WebUtils::IsOnOrigin("http://a:1", "http://a"));
  EXPECT_FALSE(WebUtils::IsOnOrigin("http://a.evil/x", "http://a"));
  EXPECT_FALSE(WebUtils::IsOnOrigin("http://a/x", ""));
  EXPECT_FALSE(WebUtils::IsOnOrigin("http://b/x", "http://a"));
}

TEST(WebUtils, RecognisesLoopbackHosts) {
  const char* loopback[] = {"localhost", "LOCALHOST",  "[::1]",     "[0:0:0:0:0:0:0:1]", "[::FFFF:127.0.0.1]",
                            "[::1%lo0]", "127.8.9.10", "127.0.0.1", "127.255.255.254",   "127.000.0.1"};
  for (const char* host : loopback) EXPECT_TRUE(WebUtils::IsLoopbackHost(host)) << host;
  const char* other[] = {"::1",
                         "localhost.localdomain",
                         "127.1",
                         "[fe80::1]",
                         "0127.0.0.1",
                         "127.0.0.1.",
                         "128.0.0.1",
                         "127.0.0.256",
                         "127..0.1",
                         "127.0.0.-1",
                         "",
                         "[]",
                         "[::ffff:10.0.0.1]",
                         "127.0.0.1 ",
                         "[::2]"};
  for (const char* host : other) EXPECT_FALSE(WebUtils::IsLoopbackHost(host)) << host;
}

TEST(WebUtils, EncodesQueryValues) {
  EXPECT_EQ(WebUtils::UrlEncode("a b/c~"), "a%20b%2fc~");
  EXPECT_EQ(WebUtils::UrlEncode(":"), "%3a");
  EXPECT_EQ(WebUtils::UrlEncode("\xE9"), "%e9");
  EXPECT_EQ(WebUtils::UrlEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(WebUtils::UrlEncode(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(WebUtils::UrlEncode(""), "");
}

TEST(WebUtils, TestsSchemesCaseSensitively) {
  EXPECT_TRUE(WebUtils::IsHttpUrl("http://h"));
  EXPECT_TRUE(WebUtils::IsHttpUrl("https://h"));
  EXPECT_FALSE(WebUtils::IsHttpUrl("HTTP://h"));
  EXPECT_FALSE(WebUtils::IsHttpUrl("ftp://h"));
  EXPECT_TRUE(WebUtils::IsNfsUrl("nfs://h/x"));
  EXPECT_FALSE(WebUtils::IsNfsUrl("NFS://h/x"));
  EXPECT_TRUE(WebUtils::IsSpecialUrl("special://home/x"));
  EXPECT_FALSE(WebUtils::IsSpecialUrl("/special://x"));
}

// The add-on logs a URL as the add-ons and the test host show every
// location (mivu/tools/ShownLocation.h, whose tests hold the whole rule).
TEST(WebUtils, RedactsAsEveryLocationIsShown) {
  const struct {
    const char* url;
    const char* expected;
  } cases[] = {
      {"http://bob:hunter2@h/x?api_key=k1&b=2", "http://h/x?api_key=REDACTED&b=2"},
      {"https://h/v?ApiKey=k1#t", "https://h/v?ApiKey=REDACTED#t"},
      {"HTTP://bob:hunter2@h/x", "HTTP://h/x"},
      {"http://h/v?access_token=k1", "http://h/v?access_token=REDACTED"},
      {"http://h/mail@example?token=k1", "http://h/mail@example?token=REDACTED"},
      {"http://u:p/w@h/x", "http:REDACTED"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebUtils::RedactUrl(c.url), c.expected) << c.url;
}

// Playlists, logos and streams with an '@' in their path or query are
// split at their host, so a loopback stream URL can be moved to the server.
TEST(WebUtils, SplitsUrlsWithAnAtSignBehindTheHost) {
  for (const auto& c : mivu::test_addresses::kAtSignsBehindTheHost) {
    const std::string url = c.url;
    WebUtils::UrlAuthority authority;
    ASSERT_TRUE(WebUtils::SplitAuthority(url, authority)) << url;
    EXPECT_EQ(url.substr(authority.hostStart, authority.hostEnd - authority.hostStart), c.host) << url;
    EXPECT_EQ(url.find_first_of("/?#", authority.hostStart), authority.authorityEnd) << url;
  }
}

// Whatever the user part holds, none of it is logged, and the add-on
// connects only where the user part is written so that it works (or, read
// as any URL, is a host and a path, which is then shown as the host).
TEST(WebUtils, EveryAddressFormKeepsItsUserPartOutOfTheLog) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    const std::string url = form.address;
    EXPECT_EQ(WebUtils::RedactUrl(url), form.shown) << form.label;
    WebUtils::UrlAuthority authority;
    ASSERT_EQ(WebUtils::SplitAuthority(url, authority), *form.raw == '\0' || form.hostInFront) << form.label;
    if (*form.raw == '\0') {
      EXPECT_EQ(url.substr(authority.hostStart, authority.hostEnd - authority.hostStart), "127.0.0.1") << form.label;
    } else if (form.hostInFront) {
      EXPECT_EQ(url.substr(authority.hostStart, authority.hostEnd - authority.hostStart), form.secret) << form.label;
    }
  }
}

TEST(WebUtils, RedactsEverySecretParameterInAnyCase) {
  const char* names[] = {"api_key", "apikey", "access_token", "token", "secret", "password", "pass", "x-emby-token",
                         "API_KEY", "ApiKey", "Access_Token", "TOKEN", "Secret", "PassWord", "PASS", "X-Emby-Token"};
  for (const char* name : names) {
    const std::string n = name;
    EXPECT_EQ(WebUtils::RedactUrl("https://h/v?" + n + "=s3cr3t#t"), "https://h/v?" + n + "=REDACTED#t");
    EXPECT_EQ(WebUtils::RedactUrl("https://h/v?a=1&" + n + "=s3cr3t&b=2"), "https://h/v?a=1&" + n + "=REDACTED&b=2");
    EXPECT_EQ(WebUtils::RedactUrl("https://h/s.m3u8|" + n + "=s3cr3t"), "https://h/s.m3u8|" + n + "=REDACTED");
  }
}

TEST(WebUtils, LeavesOtherParametersAlone) {
  const char* kept[] = {
      "https://h/v?mytoken=abc", "https://h/v?token_type=abc", "https://h/v?passage=abc",
      "https://h/v?tokens=abc",  "https://h/v?token",          "https://h/v?api_key",
  };
  for (const char* url : kept) EXPECT_EQ(WebUtils::RedactUrl(url), url);
  EXPECT_EQ(WebUtils::RedactUrl("https://h/v?token=&x=1"), "https://h/v?token=REDACTED&x=1");
  EXPECT_EQ(WebUtils::RedactUrl("https://h/v?token=a&token=b"), "https://h/v?token=REDACTED&token=REDACTED");
}

TEST(WebUtils, HandlesLongOutsideTextWithoutDeepRecursion) {
  const std::string longValue(4 * 1024 * 1024, 'a');
  const std::string url = "http://u:p@h/x?b=" + longValue + "&token=" + longValue;
  const std::string redacted = WebUtils::RedactUrl(url);
  EXPECT_EQ(redacted, "http://h/x?b=" + longValue + "&token=REDACTED");
  WebUtils::UrlAuthority authority;
  EXPECT_TRUE(WebUtils::SplitAuthority("http://" + longValue, authority));
  EXPECT_FALSE(WebUtils::IsLoopbackHost(longValue));
}

}  // namespace
}  // namespace tunora::utilities
