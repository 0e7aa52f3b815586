#include "mivu/tools/ShownLocation.h"

#include <gtest/gtest.h>

#include <string>

#include "AddressForms.h"

namespace {

using mivu::tools::ShownHeaderList;
using mivu::tools::ShownLocation;
using mivu::tools::ShownPath;
using mivu::tools::ShownStreamProperty;

struct ShownCase {
  std::string location;
  const char* shown;
};

void ExpectShown(const ShownCase* begin, const ShownCase* end) {
  for (const ShownCase* c = begin; c != end; ++c) EXPECT_EQ(ShownLocation(c->location), c->shown) << c->location;
}

TEST(ShownLocation, ShowsTheHostContactedWithoutUserPartOrSecretValues) {
  const ShownCase cases[] = {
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
      {"http://tv/a?u=me%40mail.example", "http://tv/a?u=me%40mail.example"},
      {"/home/me/a@b.pdf", "/home/me/a@b.pdf"},
      // The user part goes, whatever the scheme and its letter case.
      {"http://bob:hunter2@h/x?api_key=k1&b=2", "http://h/x?api_key=REDACTED&b=2"},
      {"HTTP://bob:hunter2@h/x", "HTTP://h/x"},
      {"rtsp://cam:secretpw@10.0.0.5:554/live", "rtsp://10.0.0.5:554/live"},
      {"smb://alice:secret@nas/share/a.pdf", "smb://nas/share/a.pdf"},
      {"http://tokenonly@h/x", "http://h/x"},
      {"http://@h/x", "http://h/x"},
      {"udp://@239.0.0.1:1234", "udp://239.0.0.1:1234"},
      {"http://demo:PW%40SECRET%2Fx@127.0.0.1:1", "http://127.0.0.1:1"},
      {"http://u:p@tv:8096|X-Emby-Token=abc", "http://tv:8096|X-Emby-Token=REDACTED"},
      // Read as it is connected to: "SECRET-USER" is the host.
      {"http://SECRET-USER/x@127.0.0.1:1", "http://SECRET-USER/x@127.0.0.1:1"},
      // IPv6 hosts keep their brackets, a zone its '%'.
      {"http://u:p@[::1]:8096/x?ApiKey=t", "http://[::1]:8096/x?ApiKey=REDACTED"},
      {"https://[fe80::1%25eth0]/a@b", "https://[fe80::1%25eth0]/a@b"},
      // A path keeps all but secret values.
      {"/home/user/what?.pdf", "/home/user/what?.pdf"},
      {"/media/list.m3u?token=abc", "/media/list.m3u?token=REDACTED"},
      {"My File.pdf", "My File.pdf"},
      {"file:///home/a.pdf?token=x", "file:///home/a.pdf?token=REDACTED"},
      {"", ""},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

// libcurl reads a user part behind one to three slashes, and text without
// a scheme as a host and path; text it cannot read shows nothing that may
// be a user part or a password.
TEST(ShownLocation, AUserPartIsLeftOutHoweverTheTextIsWritten) {
  const ShownCase cases[] = {
      // No "://" of its own.
      {"http:/u:PW@h/x", "http:/h/x"},
      {"HtTp:/u:PW@h/x", "HtTp:/h/x"},
      {"http:///u:PW@h/x", "http:///h/x"},
      {"http:/\\u:PW@h/x", "http:/h/x"},
      {"//u:PW@h/x", "//h/x"},
      // The word in front of ':' is read as the user name.
      {"http:\\\\u:PW@h/x", "REDACTED"},
      {"http:u:PW@h/x", "REDACTED"},
      {"demo:PW@tv:8096/x", "REDACTED"},
      {"logo@2x.png", "REDACTED"},
      // Ambiguous: nothing after the scheme.
      {"http:////u:PW@h/x", "http:REDACTED"},
      {"http://u:p@ss@h/x", "http:REDACTED"},
      {"http://u:p/w@h/x", "http:REDACTED"},
      {"http://u:p?w@h?token=t", "http:REDACTED"},
      {"https://u:p#w@h?api_key=k", "https:REDACTED"},
      {"http://u:p|w@h/x", "http:REDACTED"},
      {"http://demo:PW/x@tv?mail=a@b", "http:REDACTED"},
      {"http://[::1/a@b", "http:REDACTED"},
      {"http://[fe80::1%25a@b]/x", "http:REDACTED"},
      {"HTTP://demo:65536/a@b", "HTTP:REDACTED"},
      {"file://u:PW@h/x", "file:REDACTED"},
      // A password typed where the port stands.
      {"http://host:PW/x", "http:REDACTED"},
      {"tv:PW/x", "tv:REDACTED"},
      {"data:image/png;base64,iVBORw0KGgo=", "data:REDACTED"},
      {"tv:8096/x", "tv:8096/x"},
      // Text after the first "://" that cannot be read hides nothing before it.
      {"/get?token=S&next=http://u:p@ss@h/x", "/get?token=REDACTED&next=http:REDACTED"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

// A location in a query, fragment, path or header value is shown by the
// same rule, or as REDACTED where its encoded text would need a change.
TEST(ShownLocation, ANestedLocationIsShownByTheSameRule) {
  const ShownCase cases[] = {
      {"http://tv/a?next=http://me:PW@host/", "http://tv/a?next=http://host/"},
      {"http://tv/a#next=http:/me:PW@host/&b=1", "http://tv/a#next=http:/host/&b=1"},
      {"http://tv/a?next=me:PW@host", "http://tv/a?next=REDACTED"},
      {"http://tv/a?http://me:PW@host/x", "http://tv/a?http://host/x"},
      {"http://tv/a?next=http://u:p@ss@h/x&b=1", "http://tv/a?next=http:REDACTED&b=1"},
      {"http://tv/a?next=http://h/x?token=T&b=1", "http://tv/a?next=http://h/x?token=REDACTED&b=1"},
      {"http://tv/a?next=http%3A%2F%2Fme%3APW%40host%2F", "http://tv/a?next=REDACTED"},
      {"http://tv/a?next=http%3A%2F%2Fhost%2F", "http://tv/a?next=http%3A%2F%2Fhost%2F"},
      {"http://tv/a?state=%74oken%3DS", "http://tv/a?state=REDACTED"},
      // A '%' that starts no escape leaves a value as it is; an escape
      // behind it is decoded all the same.
      {"http://tv/a?q=100%;x=%zz&y=%4&z=%", "http://tv/a?q=100%;x=%zz&y=%4&z=%"},
      {"http://tv/a?x=%zz;state=%74oken%3DS", "http://tv/a?x=REDACTED"},
      {"http://tv/a?q=50%&next=http%3A%2F%2Fme%3APW%40host%2F", "http://tv/a?q=50%&next=REDACTED"},
      {"http://proxy/http://me:PW@host/x", "http://proxy/http://host/x"},
      {"http://tv/s.m3u8|referer=http://me:PW@host/", "http://tv/s.m3u8|referer=REDACTED"},
      {"http://tv/s.m3u8|User-Agent=x (+http://me:PW@host/)", "http://tv/s.m3u8|User-Agent=x (+http://host/)"},
      {"http://tv/s.m3u8|User-Agent=http://me:PW@host/", "http://tv/s.m3u8|User-Agent=http://host/"},
      // A value that holds a parameter of its own.
      {"http://tv/a?stream_headers=X-Emby-Token=T&x=1", "http://tv/a?stream_headers=X-Emby-Token=REDACTED&x=1"},
      {"https://h/v?a=token=abc", "https://h/v?a=token=REDACTED"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

TEST(ShownLocation, ParameterNamesAreReadAsAServerReadsThem) {
  const ShownCase cases[] = {
      {"http://h/v?pass%77ord=S&%74oken=T", "http://h/v?pass%77ord=REDACTED&%74oken=REDACTED"},
      {"http://h/v?a=1;token=S;b=2&c=3", "http://h/v?a=1;token=REDACTED&c=3"},
      {"http://h/v?token[]=S&token%5B0%5D=T", "http://h/v?token[]=REDACTED&token%5B0%5D=REDACTED"},
      {"http://h/v?a=1&amp;token=S&amp;b=2", "http://h/v?a=1&amp;token=REDACTED&amp;b=2"},
      {"http://h/v;jsessionid=1;session=S", "http://h/v;jsessionid=1;session=REDACTED"},
      // Every secret name, in any letter case.
      {"https://h/v?api_key=s&API_KEY=s&apikey=s&ApiKey=s",
       "https://h/v?api_key=REDACTED&API_KEY=REDACTED&apikey=REDACTED&ApiKey=REDACTED"},
      {"https://h/v?access_token=s&AccessToken=s&token=s&TOKEN=s&auth_token=s",
       "https://h/v?access_token=REDACTED&AccessToken=REDACTED&token=REDACTED&TOKEN=REDACTED&auth_token=REDACTED"},
      {"https://h/v?secret=s&password=s&PassWord=s&pass=s&passwd=s&pwd=s&pw=s",
       "https://h/v?secret=REDACTED&password=REDACTED&PassWord=REDACTED&pass=REDACTED&passwd=REDACTED&pwd=REDACTED"
       "&pw=REDACTED"},
      {"https://h/v?x-emby-token=s&X-Api-Key=s&auth=s&Authorization=s&cookie=s",
       "https://h/v?x-emby-token=REDACTED&X-Api-Key=REDACTED&auth=REDACTED&Authorization=REDACTED&cookie=REDACTED"},
      {"https://h/v?key=s&sig=s&signature=s&session=s&SessionId=s",
       "https://h/v?key=REDACTED&sig=REDACTED&signature=REDACTED&session=REDACTED&SessionId=REDACTED"},
      {"https://h/v?token=&x=1", "https://h/v?token=REDACTED&x=1"},
      {"https://h/v?ApiKey=s#t", "https://h/v?ApiKey=REDACTED#t"},
      {"https://h/v#access_token=abc&token_type=bearer", "https://h/v#access_token=REDACTED&token_type=bearer"},
      {"token=abc&x=1", "token=REDACTED&x=1"},
      // Other names keep their values.
      {"https://h/v?mytoken=a&token_type=b&passage=c&tokens=d&keys=e&sessions=f",
       "https://h/v?mytoken=a&token_type=b&passage=c&tokens=d&keys=e&sessions=f"},
      {"https://h/v#section-token=abc", "https://h/v#section-token=abc"},
      {"https://h/v?token", "https://h/v?token"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

// Behind '|' every header's value but User-Agent's may be a credential.
TEST(ShownLocation, AHeaderSuffixShowsOnlyTheUserAgent) {
  const ShownCase cases[] = {
      {"http://tv/s.m3u8|X-Emby-Token=abc&User-Agent=Tivra", "http://tv/s.m3u8|X-Emby-Token=REDACTED&User-Agent=Tivra"},
      {"http://tv/s|Authorization=Bearer abc&Cookie=a=b&X-Api-Key=k&Referer=http://h/",
       "http://tv/s|Authorization=REDACTED&Cookie=REDACTED&X-Api-Key=REDACTED&Referer=REDACTED"},
      {"http://tv/s|user-agent=Mozilla/5.0 (X11; Linux)", "http://tv/s|user-agent=Mozilla/5.0 (X11; Linux)"},
      {"http://tv/s|user-agent=a?Pass=b", "http://tv/s|user-agent=a?Pass=REDACTED"},
      {"http://tv/s?token=a|api_key=b#c&d=1", "http://tv/s?token=REDACTED|api_key=REDACTED&d=REDACTED"},
      {"http://tv/s|abc&=x&a/b=c&", "http://tv/s|REDACTED&REDACTED&REDACTED&"},
      {"https://lic.example/x|Content-Type=a&Authorization=Basic dXNlcg==|R{SSM}|",
       "https://lic.example/x|Content-Type=REDACTED&Authorization=REDACTED|REDACTED"},
      {"http://tv/s|User-Agent=x|token=abc", "http://tv/s|User-Agent=x|REDACTED"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

TEST(ShownLocation, TheProviderPathFormHidesTheAccount) {
  const ShownCase cases[] = {
      {"http://host/live/USER/PASS/1.ts", "http://host/live/REDACTED/REDACTED/1.ts"},
      {"http://u:p@host:8080/movie/USER/PASS/2.mkv?x=1", "http://host:8080/movie/REDACTED/REDACTED/2.mkv?x=1"},
      {"http://host/series/USER/PA;S=S/3.mp4", "http://host/series/REDACTED/REDACTED/3.mp4"},
      {"http://host/timeshift/USER/PASS/60/2024-01-01:10-00/4.ts",
       "http://host/timeshift/REDACTED/REDACTED/60/2024-01-01:10-00/4.ts"},
      {"host:8080/LIVE/USER/PASS/", "host:8080/LIVE/REDACTED/REDACTED/"},
      // Not the form: too few segments, or another first one.
      {"http://host/live/channel1/index.m3u8", "http://host/live/channel1/index.m3u8"},
      {"http://host/hls/live/USER/PASS/1.ts", "http://host/hls/live/USER/PASS/1.ts"},
      {"http://host/live?a=/b/c/", "http://host/live?a=/b/c/"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

TEST(ShownLocation, ControlCharactersShowEscaped) {
  const ShownCase cases[] = {
      {"http://tv/a\x1b[2Jb\n?token=\x07", "http://tv/a\\x1b[2Jb\\n?token=REDACTED"},
      {"http://tv/\xE2\x80\xAE" "fdp.exe\xC2\x9B", "http://tv/\\u202efdp.exe\\u009b"},
      {"http://tv/\x9b" "31m", "http://tv/\\x9b31m"},
      {"/tmp/a\xE2\x80\xA8" "b\xE2\x80\x8F" "c", "/tmp/a\\u2028b\\u200fc"},
  };
  ExpectShown(std::begin(cases), std::end(cases));
}

// A file of the host's own disk keeps its name; a URL given in its place
// shows as a location does.
TEST(ShownLocation, APathKeepsItsTextUnlessItReadsAsAUrl) {
  const ShownCase cases[] = {
      {"icon@2x.svg", "icon@2x.svg"},
      {"out@2x.png", "out@2x.png"},
      {"art/me@home/token=abc.png", "art/me@home/token=abc.png"},
      {"/srv/live/USER/PASS/1.ts", "/srv/live/USER/PASS/1.ts"},
      {"list.m3u?password=x", "list.m3u?password=x"},
      {"pic\x1b]0;t\x07\xE2\x80\xAE" "gvs.png", "pic\\x1b]0;t\\x07\\u202egvs.png"},
      {"http://u:PW@h/x.svg?token=S3CR3T", "http://h/x.svg?token=REDACTED"},
      {"HTTP:/u:PW@h/x", "HTTP:/h/x"},
      {"u:PW@h/x.svg", "REDACTED"},
  };
  for (const ShownCase& c : cases) EXPECT_EQ(ShownPath(c.location), c.shown) << c.location;
}

TEST(ShownLocation, AHeaderListShowsOnlyTheUserAgentFromItsFirstPair) {
  EXPECT_EQ(ShownHeaderList("X-Emby-Token=abc&User-Agent=x"), "X-Emby-Token=REDACTED&User-Agent=x");
  EXPECT_EQ(ShownHeaderList("User-Agent=x\x1b&Cookie=c"), "User-Agent=x\\x1b&Cookie=REDACTED");
  EXPECT_EQ(ShownStreamProperty("inputstream.adaptive.stream_headers", "X-Custom=abc&User-Agent=x"),
            "X-Custom=REDACTED&User-Agent=x");
  EXPECT_EQ(ShownStreamProperty("inputstream.adaptive.Manifest_Headers", "Cookie=a=b"), "Cookie=REDACTED");
  EXPECT_EQ(ShownStreamProperty("inputstream.adaptive.license_key", "https://u:p@lic/x|Authorization=Bearer t|R{SSM}|"),
            "https://lic/x|Authorization=REDACTED|REDACTED");
  EXPECT_EQ(ShownStreamProperty("streamurl", "X-Custom=abc"), "X-Custom=abc");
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
