/*
 * Exercises two ways of finding the user part of a URL, the text between "://" and an '@'.
 * FindUrlUserPart runs to the last '@' anywhere in the text, while FindAuthorityUserPart looks
 * only in front of the first '/', '?' or '#'. The character checks build on these readings and
 * report which raw characters make an address unusable, and the advice turns that report into a
 * sentence. Two shared tables of addresses feed the loops, and each expectation prints its address
 * or label so that a failing row can be told apart.
 */
#include "mivu/tools/UrlUserPart.h"

#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"

namespace {

using mivu::test_addresses::kAddressForms;
using mivu::test_addresses::kAtSignsBehindTheHost;
using mivu::tools::FindAuthorityUserPart;
using mivu::tools::FindUrlUserPart;
using mivu::tools::RawUserPartCharacters;
using mivu::tools::UnusableServerAddressCharacters;
using mivu::tools::UnusableUrlCharacters;
using mivu::tools::UrlUserPart;
using mivu::tools::UserPartEncodingAdvice;

// The user part ends at the last '@' whatever it holds, so the text behind
// it holds no character of the user part.
TEST(UrlUserPart, EndsAtTheLastAtSignOfEveryAddressForm) {
  for (const auto& form : kAddressForms) {
    const std::string address = form.address;
    UrlUserPart part;
    ASSERT_TRUE(FindUrlUserPart(address, part)) << form.label;
    EXPECT_EQ(part.begin, address.find("://") + 3) << form.label;
    // Calling rfind with position 0 tests for a prefix: the text from part.end on must start with
    // the '@' and the host.
    EXPECT_EQ(address.substr(part.end).rfind("@127.0.0.1:1", 0), 0u) << form.label;
    const std::string userPart = address.substr(part.begin, part.end - part.begin);
    EXPECT_NE(userPart.find(form.secret), std::string::npos) << form.label;
    EXPECT_EQ(RawUserPartCharacters(userPart), form.raw) << form.label;
  }
}

TEST(UrlUserPart, AddressesWithoutOne) {
  const struct {
    const char* url;
    bool found;
    size_t begin;
    size_t end;
  } cases[] = {
      {"http://tv:8096/web", false, 0, 0},
      {"demo:pw@tv", false, 0, 0},
      {"mail@tv://x", false, 0, 0},
      {"http://@tv", true, 7, 7},
      {"rtsp://cam@tv", true, 7, 10},
      {"http://tv/a@b", true, 7, 11},
  };
  for (const auto& c : cases) {
    UrlUserPart part{99, 99};
    EXPECT_EQ(FindUrlUserPart(c.url, part), c.found) << c.url;
    EXPECT_EQ(part.begin, c.found ? c.begin : 99u) << c.url;
    EXPECT_EQ(part.end, c.found ? c.end : 99u) << c.url;
  }
}

// A server address is refused whatever raw character its shown user part
// holds; as any URL, only the form whose text before the '/' is a valid
// host is read as host and path instead.
TEST(UrlUserPart, AddressFormsAsServerAddressesAndAsAnyUrl) {
  for (const auto& form : kAddressForms) {
    const std::string url = std::string(form.address) + "/System/Ping";
    EXPECT_EQ(UnusableServerAddressCharacters(form.address), form.raw) << form.label;
    EXPECT_EQ(UnusableUrlCharacters(url), form.hostInFront ? "" : form.raw) << form.label;
    // A form stays usable if it holds no raw character or if a valid host stands before its '/'.
    // The added query brings another '@', which must not change that answer.
    const bool usable = *form.raw == '\0' || form.hostInFront;
    EXPECT_EQ(UnusableUrlCharacters(url + "?mail=a@b").empty(), usable) << form.label;
  }
}

// Connecting to any URL reads it as RFC 3986 does: an '@' behind the
// authority is the path's, the query's or the fragment's.
TEST(UrlUserPart, AnAtSignBehindTheHostIsNoUserPart) {
  for (const auto& c : kAtSignsBehindTheHost) {
    const std::string url = c.url;
    EXPECT_EQ(UnusableUrlCharacters(url), "") << url;
    UrlUserPart part;
    // With a user part the host starts right behind its '@', at end + 1; without one it starts
    // right behind "://".
    if (FindAuthorityUserPart(url, part)) {
      EXPECT_EQ(url.substr(part.end + 1).rfind(c.host, 0), 0u) << url;
    } else {
      EXPECT_EQ(url.substr(url.find("://") + 3).rfind(c.host, 0), 0u) << url;
    }
  }
}

TEST(UrlUserPart, TheUserPartForConnectingEndsInsideTheAuthority) {
  const struct {
    const char* url;
    bool found;
    size_t end;
    const char* unusable;
  } cases[] = {
      {"http://u:p@tv/mail@x", true, 10, ""},
      {"rtsp://cam:pw@10.0.0.5:554/live", true, 13, ""},
      {"http://@tv?a@b", true, 7, ""},
      {"http://u:p@w@tv/x", true, 12, "@"},
      {"http://u:p|w@tv", true, 12, "|"},
      {"http://u:p@w@tv/a@b", true, 12, "@"},
      {"http://tv:8096/a@b", false, 0, ""},
      {"http://demo:65535/a@b", false, 0, ""},
      {"http://[fe80::1%25eth0]/a@b", false, 0, ""},
      {"http://b%C3%BCcher.example/a@b", false, 0, ""},
      {"http://b\xC3\xBC" "cher.example/a@b", false, 0, ""},
      {"http://demo:PW/x@tv?mail=a@b", false, 0, "@/?"},
      {"http://demo:65536/a@b", false, 0, "/"},
      {"http://demo:/a@b", false, 0, "/"},
      {"http://tv:80:80/a@b", false, 0, "/"},
      {"http:///a@b", false, 0, "/"},
      {"http://:8096/a@b", false, 0, "/"},
      {"http://[::1/a@b", false, 0, "/"},
      {"http://[::1]x/a@b", false, 0, "/"},
      {"http://t|v/a@b", false, 0, "/|"},
      {"http://tv%4/a@b", false, 0, "/"},
      {"http://tv", false, 0, ""},
      {"tv/a@b", false, 0, ""},
  };
  for (const auto& c : cases) {
    UrlUserPart part{99, 99};
    EXPECT_EQ(FindAuthorityUserPart(c.url, part), c.found) << c.url;
    EXPECT_EQ(part.begin, c.found ? std::string_view(c.url).find("://") + 3 : 99u) << c.url;
    EXPECT_EQ(part.end, c.found ? c.end : 99u) << c.url;
    EXPECT_EQ(UnusableUrlCharacters(c.url), c.unusable) << c.url;
  }
}

TEST(UrlUserPart, TheAdviceNamesTheCharactersAndTheirEncodings) {
  EXPECT_EQ(UserPartEncodingAdvice(""), "");
  EXPECT_EQ(UserPartEncodingAdvice("/"), "its user part holds a raw '/': write it percent-encoded, as %2F");
  EXPECT_EQ(UserPartEncodingAdvice("@/"),
            "its user part holds a raw '@' and '/': write them percent-encoded, as %40 and %2F");
  EXPECT_EQ(UserPartEncodingAdvice("@/?#|"),
            "its user part holds a raw '@', '/', '?', '#' and '|': write them percent-encoded, as %40, %2F, %3F, "
            "%23 and %7C");
  // An encoded %40 is not a raw character. The result lists each character once and in a fixed
  // order, not in order of appearance, so "|#?/@|" gives "@/?#|".
  EXPECT_EQ(RawUserPartCharacters("demo:pw%40x"), "");
  EXPECT_EQ(RawUserPartCharacters("|#?/@|"), "@/?#|");
}

}  // namespace
