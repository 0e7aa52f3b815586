/*
 * Tests which texts count as a URL, how file paths turn into file URLs, and how path components
 * are added and taken away. Results are compared as whole strings, so percent-encoding and the
 * slash that marks a folder are checked along with the path.
 */
#include "Url.h"

#include <gtest/gtest.h>

namespace mivu::platform {
namespace {

TEST(UrlTest, ValidityRule) {
  struct Case {
    const char* text;
    bool valid;
  };
  // A scheme is not required, but one that is there must start with a letter and hold no space.
  // Spaces, angle brackets and bytes beyond ASCII must come already encoded, each '%' needs two
  // hex digits after it, and only one '#' may appear.
  const Case cases[] = {
      {"mivu://display/movie/42", true},
      {"myapp://play/movie/a%20b?x=1&y=2#top", true},
      {"relative/path", true},
      {"x-y.z+w://host", true},
      {"", false},
      {"mivu://display/movie/a b", false},
      {"mivu://display/movie/caf\xc3\xa9", false},
      {"mivu://display/movie/100%", false},
      {"mivu://display/movie/%4", false},
      {"mivu://display/movie/%zz", false},
      {"mivu://a#b#c", false},
      {"mivu://display/<movie>", false},
      {"1mivu://display", false},
      {"my app://display", false},
      {"://display", false},
  };
  for (const Case& c : cases) {
    std::optional<Url> url = Url::URLWithString(c.text);
    EXPECT_EQ(url.has_value(), c.valid) << c.text;
    if (url) {
      // A valid text is kept exactly as given, neither encoded again nor normalised.
      EXPECT_EQ(url->absoluteString(), c.text);
    }
  }
}

TEST(UrlTest, FileUrlsEncodeTheirPathAndMarkFolders) {
  EXPECT_EQ(Url::fileURLWithPath("/var/mobile/Library/Caches", true).absoluteString(),
            "file:///var/mobile/Library/Caches/");
  // A '#' left bare would start a fragment and cut the path short.
  EXPECT_EQ(Url::fileURLWithPath("/a dir/poster #1.jpg", false).absoluteString(),
            "file:///a%20dir/poster%20%231.jpg");
  // The flag decides the final slash, not the path: the one given here is dropped. The accented
  // letter is encoded byte by byte, two in UTF-8.
  EXPECT_EQ(Url::fileURLWithPath("/caf\xc3\xa9/", false).absoluteString(), "file:///caf%C3%A9");
  // The root is already a slash and gets no second one.
  EXPECT_EQ(Url::fileURLWithPath("/", true).absoluteString(), "file:///");
}

TEST(UrlTest, AppendsAndRemovesPathComponents) {
  Url caches = Url::fileURLWithPath("/var/mobile/Library/Caches", true);
  Url folder = caches.URLByAppendingPathComponent("group.tv.mivu", true).URLByAppendingPathComponent("RA", true);
  EXPECT_EQ(folder.path(), "/var/mobile/Library/Caches/group.tv.mivu/RA");
  EXPECT_EQ(folder.absoluteString(), "file:///var/mobile/Library/Caches/group.tv.mivu/RA/");
  EXPECT_EQ(folder.URLByAppendingPathComponent("movies/poster.jpg", false).absoluteString(),
            "file:///var/mobile/Library/Caches/group.tv.mivu/RA/movies/poster.jpg");
  // Leading and doubled slashes in the component collapse, so it cannot replace the path it is
  // added to.
  EXPECT_EQ(folder.URLByAppendingPathComponent("/x//y", false).path(), "/var/mobile/Library/Caches/group.tv.mivu/RA/x/y");
  // An empty component changes nothing; even the folder's slash stays, although the flag is false.
  EXPECT_EQ(folder.URLByAppendingPathComponent("", false).absoluteString(), folder.absoluteString());

  Url extension = Url::fileURLWithPath("/Apps/App.app/PlugIns/TopShelf.appex", true);
  EXPECT_EQ(extension.pathExtension(), "appex");
  // The first call leads to PlugIns, the second to the app's folder, each keeping the folder
  // slash.
  EXPECT_EQ(extension.URLByDeletingLastPathComponent().URLByDeletingLastPathComponent().absoluteString(),
            "file:///Apps/App.app/");
  EXPECT_EQ(Url::fileURLWithPath("/a", true).URLByDeletingLastPathComponent().path(), "/");
  // A dot that begins the name starts no extension, and in the next check neither does one in a
  // parent folder's name.
  EXPECT_EQ(Url::fileURLWithPath("/dir/.hidden", false).pathExtension(), "");
  EXPECT_EQ(Url::fileURLWithPath("/dir.d/file", false).pathExtension(), "");
}

}  // namespace
}  // namespace mivu::platform
