/*
 * Feeds a table of authorization headers to ParseAuthorizationHeader and compares the complete
 * result of each. The cases cover the scheme names, quoting, escapes and repeated fields.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "fakejellyfin/AuthorizationHeader.h"

namespace fakejellyfin {
namespace {

using Fields = std::map<std::string, std::string>;

// An empty `fields` means the header must be refused. A map has to match entirely, so an extra
// field fails the case as well.
struct HeaderCase {
  const char* header;
  std::optional<Fields> fields;
};

TEST(AuthorizationHeaderTest, ReadsFieldsAsTheRealServerDoes) {
  // A comma inside quotes does not split a field, quotes may be missing, the later of two equal
  // names wins, and a '%' without two hex digits stays as written.
  const HeaderCase cases[] = {
      {R"(MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="d1", Version="23.0.0")",
       Fields{{"Client", "Tivra PVR"}, {"Device", "Mivu"}, {"DeviceId", "d1"}, {"Version", "23.0.0"}}},
      {R"(mediabrowser Token="abc")", Fields{{"Token", "abc"}}},
      {R"(Emby Client="a, b", Device="x")", Fields{{"Client", "a, b"}, {"Device", "x"}}},
      {R"(MediaBrowser Device="My+Box%21")", Fields{{"Device", "My Box!"}}},
      {R"(MediaBrowser Token=bare)", Fields{{"Token", "bare"}}},
      {R"(MediaBrowser Token="first", Token="second")", Fields{{"Token", "second"}}},
      {R"(MediaBrowser Token="50%")", Fields{{"Token", "50%"}}},
      // An escaped '+' stays one; a '+' in what is no escape is a space.
      {R"(MediaBrowser Device="a%2Bb+c%zz%+1%4")", Fields{{"Device", "a+b c%zz% 1%4"}}},
      {"Bearer abc", std::nullopt},
      {"MediaBrowser", std::nullopt},
  };
  // The header is printed on failure, since all cases share this one line.
  for (const HeaderCase& c : cases) EXPECT_EQ(ParseAuthorizationHeader(c.header), c.fields) << c.header;
}

}  // namespace
}  // namespace fakejellyfin
