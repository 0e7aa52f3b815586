#include "mivu/tools/UrlUserPart.h"

#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"

namespace {

using mivu::test_addresses::kAddressForms;
using mivu::tools::FindUrlUserPart;
using mivu::tools::RawUserPartCharacters;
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

TEST(UrlUserPart, TheAdviceNamesTheCharactersAndTheirEncodings) {
  EXPECT_EQ(UserPartEncodingAdvice(""), "");
  EXPECT_EQ(UserPartEncodingAdvice("/"), "its user part holds a raw '/': write it percent-encoded, as %2F");
  EXPECT_EQ(UserPartEncodingAdvice("@/"),
            "its user part holds a raw '@' and '/': write them percent-encoded, as %40 and %2F");
  EXPECT_EQ(UserPartEncodingAdvice("@/?#|"),
            "its user part holds a raw '@', '/', '?', '#' and '|': write them percent-encoded, as %40, %2F, %3F, "
            "%23 and %7C");
  EXPECT_EQ(RawUserPartCharacters("demo:pw%40x"), "");
  EXPECT_EQ(RawUserPartCharacters("|#?/@|"), "@/?#|");
}

}  // namespace
