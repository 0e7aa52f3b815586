// Why an address cannot be used, as the add-ons and the test host say it:
// what is wrong with it, in words that repeat none of its text but a
// scheme.

#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"
#include "mivu/tools/AddressForm.h"
#include "mivu/tools/ServerAddress.h"

namespace {

using mivu::tools::AddressFormProblem;
using mivu::tools::ServerAddressProblem;

TEST(AddressProblem, EveryAddressFormAsItsTableSays) {
  for (const auto& form : mivu::test_addresses::kAddressForms)
    EXPECT_EQ(ServerAddressProblem(form.address), form.problem) << form.label;
}

TEST(AddressProblem, AServerAddressSaysWhatIsWrongWithIt) {
  const struct {
    std::string address;
    const char* problem;
  } cases[] = {
      // An '@' behind the host, with no user part in front of it.
      {"http://127.0.0.1:8096/jf@x",
       "its path holds an '@', which cannot be told from one that ends a user part: leave out the path, which a "
       "server address does not use, or, if the text up to that '@' is a user part, write its raw '/' "
       "percent-encoded, as %2F"},
      {"http://127.0.0.1:8096/?mail=a@b",
       "its query holds an '@', which cannot be told from one that ends a user part: leave out the query, which a "
       "server address does not use, or, if the text up to that '@' is a user part, write its raw '/' and '?' "
       "percent-encoded, as %2F and %3F"},
      {"nas#a@b",
       "its fragment holds an '@', which cannot be told from one that ends a user part: leave out the fragment, "
       "which a server address does not use, or, if the text up to that '@' is a user part, write its raw '#' "
       "percent-encoded, as %23"},
      {"http://u:p@tv/x@y",
       "its path holds an '@', which cannot be told from one that ends a user part: leave out the path, which a "
       "server address does not use, or, if the text up to that '@' is a user part, write its raw '@' and '/' "
       "percent-encoded, as %40 and %2F"},
      // Stray forms.
      {"http:/u:p@h", "its scheme 'http' is followed by ':/', not '://'"},
      {"HTTPS:/nas", "its scheme 'https' is followed by ':/', not '://'"},
      {"//u:p@h", "it starts with '//' but no scheme: write http: or https: in front of it"},
      {"/jellyfin", "it starts with '/' where its scheme or host belongs"},
      {"  http://u:p@h", "it is not a valid address: it starts with a space"},
      {"http://nas:8096 ", "it is not a valid address: it ends with a space"},
      {"http://n as", "it is not a valid address: it holds a space"},
      {"http://nas\x1b[2J\x07", "it is not a valid address: it holds the control character \\x1b"},
      {"http://nas\t", "it is not a valid address: it holds the control character \\t"},
      // What libcurl refuses before sending anything.
      {"http://127.0.0.1%00:8096", "it is not a valid address: its host holds %00, a zero byte"},
      {"http://u%00:p@127.0.0.1", "it is not a valid address: its user part holds %00, a zero byte"},
      {"http://127.0.0.1:65536", "it is not a valid address: its port is above 65535"},
      {"http://demo:99999", "it is not a valid address: its port is above 65535"},
      {"http://127.0.0.1:0000065536", "it is not a valid address: its port is above 65535"},
      {"http://nas:80x", "it is not a valid address: its port is not a number"},
      {"http://demo:PW", "it is not a valid address: its port is not a number"},
      {"http://nas:80:80", "it is not a valid address: its port is not a number"},
      {"http://[::1", "it is not a valid address: its host's '[' is not closed by a ']'"},
      {"http://[::1]x:8096", "it is not a valid address: its host holds text behind its ']'"},
      {"http://:8096", "it is not a valid address: it names no host"},
      {"https://u:p@", "it is not a valid address: it names no host"},
      // Usable.
      {"http://127.0.0.1:065535", ""},
      {"http://nas:", ""},
      {"nas:8096", ""},
      {"http://[::1]:8096/jellyfin?x=1", ""},
      {"http://demo:p%40w@nas%2Dtv:8096", ""},
      {"http://127.0.0.1:8096/a%00b", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ServerAddressProblem(c.address), c.problem) << c.address;
}

// What the test host says of a URL before libcurl would refuse it with its
// "URL using bad/illegal format".
TEST(AddressProblem, AUrlLibcurlRefusesIsNamedInvalid) {
  const struct {
    std::string url;
    const char* problem;
  } cases[] = {
      {"http://127.0.0.1:1/a b.pdf", "it holds a space"},
      {"http://127.0.0.1:1/a\x7f", "it holds the control character \\x7f"},
      {"http://127.0.0.1%00/x", "its host holds %00, a zero byte"},
      {"http://u:p%00@127.0.0.1:1/x", "its user part holds %00, a zero byte"},
      {"http://127.0.0.1:99999/x.pdf", "its port is above 65535"},
      {"http://[::1/x", "its host's '[' is not closed by a ']'"},
      {"http://127.0.0.1:1/get.php?mail=a@b&token=%00", ""},
      {"http://cdn.example/logo@2x.png", ""},
      {"no scheme at all", "it holds a space"},
      {"tv/a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressFormProblem(c.url), c.problem) << c.url;
}

}  // namespace
