#include "mivu/tools/ShownLocation.h"

#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"

namespace {

using mivu::tools::ShownLocation;

TEST(ShownLocation, ShowsTheHostContactedWithoutUserPartOrSecretValues) {
  const struct {
    std::string location;
    const char* shown;
  } cases[] = {
      // An '@' in the path, the query or the fragment ends no user part.
      {"http://cdn.example/logo@2x.png", "http://cdn.example/logo@2x.png"},
      {"http://127.0.0.1:1/get.php?username=me@mail.example&password=SECRET19&type=pdf",
       "http://127.0.0.1:1/get.php?username=me@mail.example&password=REDACTED&type=pdf"},
      {"http://127.0.0.1:8096/LiveTv/x.ts?mail=a@b.example&ApiKey=0123abcd",
       "http://127.0.0.1:8096/LiveTv/x.ts?mail=a@b.example&ApiKey=REDACTED"},
      {"http://provider.example/get.php?user=me@mail.example&token=T0K3N",
       "http://provider.example/get.php?user=me@mail.example&token=REDACTED"},
      {"http://tv#a@b", "http://tv#a@b"},
      {"http://host?next=@evil/a.pdf", "http://host?next=@evil/a.pdf"},
      {"http://u:p%40w@tv:8096/x@y?z=a@b", "http://tv:8096/x@y?z=a@b"},
      // The user part goes, whatever the scheme and its letter case.
      {"http://bob:hunter2@h/x?api_key=k1&b=2", "http://h/x?api_key=REDACTED&b=2"},
      {"HTTP://bob:hunter2@h/x", "HTTP://h/x"},
      {"rtsp://cam:secretpw@10.0.0.5:554/live", "rtsp://10.0.0.5:554/live"},
      {"smb://alice:secret@nas/share/a.pdf", "smb://nas/share/a.pdf"},
      {"http://tokenonly@h/x", "http://h/x"},
      {"http://@h/x", "http://h/x"},
      {"http://demo:PW%40SECRET%2Fx@127.0.0.1:1", "http://127.0.0.1:1"},
      // A user part with a raw '@', '/', '?', '#' or '|' cannot be told
      // from the rest: nothing of it may show.
      {"http://u:p@ss@h/x", "http://REDACTED"},
      {"http://u:p/w@h/x", "http://REDACTED"},
      {"http://u:p?w@h?token=t", "http://REDACTED"},
      {"https://u:p#w@h?api_key=k", "https://REDACTED"},
      {"http://u:p|w@h/x", "http://REDACTED"},
      {"http://demo:PW/x@tv?mail=a@b", "http://REDACTED"},
      {"http://[::1/a@b", "http://REDACTED"},
      {"HTTP://demo:65536/a@b", "HTTP://REDACTED"},
      // Read as it is connected to: "SECRET-USER" is the host.
      {"http://SECRET-USER/x@127.0.0.1:1", "http://SECRET-USER/x@127.0.0.1:1"},
      // IPv6 hosts keep their brackets, a zone its '%'.
      {"http://u:p@[::1]:8096/x?ApiKey=t", "http://[::1]:8096/x?ApiKey=REDACTED"},
      {"https://[fe80::1%25eth0]/a@b", "https://[fe80::1%25eth0]/a@b"},
      // Every secret name, in any letter case.
      {"https://h/v?api_key=s&API_KEY=s", "https://h/v?api_key=REDACTED&API_KEY=REDACTED"},
      {"https://h/v?apikey=s&ApiKey=s", "https://h/v?apikey=REDACTED&ApiKey=REDACTED"},
      {"https://h/v?access_token=s&Access_Token=s", "https://h/v?access_token=REDACTED&Access_Token=REDACTED"},
      {"https://h/v?accesstoken=s&AccessToken=s", "https://h/v?accesstoken=REDACTED&AccessToken=REDACTED"},
      {"https://h/v?token=s&TOKEN=s", "https://h/v?token=REDACTED&TOKEN=REDACTED"},
      {"https://h/v?secret=s&Secret=s", "https://h/v?secret=REDACTED&Secret=REDACTED"},
      {"https://h/v?password=s&PassWord=s", "https://h/v?password=REDACTED&PassWord=REDACTED"},
      {"https://h/v?pass=s&PASS=s", "https://h/v?pass=REDACTED&PASS=REDACTED"},
      {"https://h/v?x-emby-token=s&X-Emby-Token=s", "https://h/v?x-emby-token=REDACTED&X-Emby-Token=REDACTED"},
      {"https://h/v?token=&x=1", "https://h/v?token=REDACTED&x=1"},
      {"https://h/v?ApiKey=s#t", "https://h/v?ApiKey=REDACTED#t"},
      {"https://h/v#access_token=abc&token_type=bearer", "https://h/v#access_token=REDACTED&token_type=bearer"},
      // Other names keep their values.
      {"https://h/v?mytoken=a&token_type=b&passage=c&tokens=d",
       "https://h/v?mytoken=a&token_type=b&passage=c&tokens=d"},
      {"https://h/v#section-token=abc", "https://h/v#section-token=abc"},
      {"https://h/v?a=token=abc", "https://h/v?a=token=abc"},
      {"https://h/v?token", "https://h/v?token"},
      // A header suffix: each header's value ends at the next '&' alone.
      {"http://tv/s.m3u8|X-Emby-Token=abc&User-Agent=Tivra", "http://tv/s.m3u8|X-Emby-Token=REDACTED&User-Agent=Tivra"},
      {"http://tv/s?token=a|api_key=b#c&d=1", "http://tv/s?token=REDACTED|api_key=REDACTED&d=1"},
      {"http://tv/s|user-agent=a?Pass=b", "http://tv/s|user-agent=a?Pass=REDACTED"},
      {"http://tv/s?token=|X-Emby-Token=a#b&c=d", "http://tv/s?token=REDACTED|X-Emby-Token=REDACTED&c=d"},
      {"http://u:p@tv:8096|X-Emby-Token=abc", "http://tv:8096|X-Emby-Token=REDACTED"},
      // A path keeps all but secret values.
      {"/home/user/what?.pdf", "/home/user/what?.pdf"},
      {"/media/list.m3u?token=abc", "/media/list.m3u?token=REDACTED"},
      {"", ""},
      // Control characters, C1 controls and bidirectional overrides show
      // escaped.
      {"http://tv/a\x1b[2Jb\n?token=\x07", "http://tv/a\\x1b[2Jb\\n?token=REDACTED"},
      {"http://tv/\xE2\x80\xAE" "fdp.exe\xC2\x9B", "http://tv/\\u202efdp.exe\\u009b"},
      {"http://tv/\x9b" "31m", "http://tv/\\x9b31m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownLocation(c.location), c.shown) << c.location;
}

TEST(ShownLocation, EveryAddressFormShowsAsItsTableSays) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    const std::string shown = ShownLocation(form.address);
    EXPECT_EQ(shown, form.shown) << form.label;
    EXPECT_EQ(shown.find(form.secret) != std::string::npos, form.hostInFront) << form.label;
  }
}

TEST(ShownLocation, AUrlWithAnAtSignBehindTheHostShowsThatHost) {
  for (const auto& c : mivu::test_addresses::kAtSignsBehindTheHost) {
    const std::string shown = ShownLocation(c.url);
    EXPECT_EQ(shown.substr(shown.find("://") + 3).rfind(c.host, 0), 0u) << c.url << " shows as " << shown;
  }
}

}  // namespace
