/*
 * Checks how BuildShelfSections turns a parsed property list into sections and entries. Shelf
 * serializes a list built in the test and ShelfOfList takes raw bytes; both end in the same
 * parsing, building and describing, with the scheme "mivu" and, unless a test says otherwise, the
 * folder /shared/RA. In the resulting text "-" stands for a missing title, picture or link, and an
 * empty string for no sections.
 */
#include "ShelfSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PropertyListReader.h"
#include "PropertyListWriter.h"
#include "ShelfDescription.h"
#include "TestPaths.h"

namespace mivu::topshelf {
namespace {

using testing::Arr;
using testing::Bool;
using testing::Dict;
using testing::Int;
using testing::PlistFormat;
using testing::PlistNode;
using testing::Str;

const platform::Url kResources = platform::Url::fileURLWithPath("/shared/RA", true);

// A list that cannot be parsed, or whose root is not a dictionary, gives "not read: ..." instead
// of a shelf, so the failed comparison shows the reason. The description is always made against
// kResources, even when `resources` is nullopt.
std::string ShelfOfList(const std::string& list, const std::optional<platform::Url>& resources = kResources) {
  std::string error;
  std::optional<platform::PropertyValue> value = platform::ParsePropertyList(list, &error);
  if (!value || !value->AsDictionary()) {
    return "not read: " + error;
  }
  return testing::DescribeShelf(BuildShelfSections(*value->AsDictionary(), "mivu", resources),
                                kResources.absoluteString());
}

// Goes through real serialized bytes, so BuildShelfSections gets the value types the parser
// produces, not ones made up by the test.
std::string Shelf(const PlistNode& categories, const std::optional<platform::Url>& resources = kResources) {
  return ShelfOfList(Serialize(categories, PlistFormat::kBinary), resources);
}

PlistNode MovieItem(const char* title, const char* thumb, const char* url) {
  return Dict({{"title", Str(title)}, {"thumb", Str(thumb)}, {"url", Str(url)}});
}

// "series" stands before "movies" and "B" before "A", so sorting by key or title anywhere on the
// way would fail here.
TEST(ShelfSectionsTest, BuildsSectionsInDictionaryOrderAndEntriesInArrayOrder) {
  EXPECT_EQ(Shelf(Dict({{"series", Dict({{"categoryTitle", Str("Series")},
                                         {"categoryItems", Arr({MovieItem("S1", "s1.png", "7")})}})},
                        {"movies", Dict({{"categoryTitle", Str("Movies")},
                                         {"categoryItems", Arr({MovieItem("B", "b.png", "2"), MovieItem("A", "a.png", "1")})}})}})),
            "section Series\n"
            "  S1 image=RA/series/s1.png display=mivu://display/movie/7 play=mivu://play/movie/7\n"
            "section Movies\n"
            "  B image=RA/movies/b.png display=mivu://display/movie/2 play=mivu://play/movie/2\n"
            "  A image=RA/movies/a.png display=mivu://display/movie/1 play=mivu://play/movie/1\n");
}

// Looks at fields that the text form leaves out. The section's identifier has no container, and
// the entry's container is the identifier of its section.
TEST(ShelfSectionsTest, SetsIdentifiersPictureTraitAndShape) {
  std::optional<platform::PropertyValue> value = platform::ParsePropertyList(
      Serialize(Dict({{"k", Dict({{"categoryItems", Arr({MovieItem("A", "a.png", "1")})}})}}), PlistFormat::kXml),
      nullptr);
  std::vector<platform::ContentItem> sections = BuildShelfSections(*value->AsDictionary(), "mivu", kResources);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].identifier().identifier(), "shelf-wrapper");
  EXPECT_EQ(sections[0].identifier().container(), nullptr);
  ASSERT_EQ(sections[0].topShelfItems().size(), 1u);
  const platform::ContentItem& entry = sections[0].topShelfItems()[0];
  EXPECT_EQ(entry.identifier().identifier(), "VOD");
  ASSERT_NE(entry.identifier().container(), nullptr);
  EXPECT_EQ(entry.identifier().container()->identifier(), "shelf-wrapper");
  EXPECT_EQ(entry.imageTraits(), platform::ContentItemImageTrait::kScreenScale1x);
  EXPECT_EQ(entry.imageShape(), platform::ContentItemImageShape::kPoster);
}

TEST(ShelfSectionsTest, MissingAndWrongTypedValues) {
  // name is printed when a case fails; shelf is the whole expected text.
  struct Case {
    const char* name;
    PlistNode categories;
    const char* shelf;
  };
  // Bad values cost as little as possible. A category that is no dictionary is dropped, but one
  // with unusable items keeps its title. A value of the wrong type counts as missing: the number
  // 42 does not become the link text "42", and a missing thumb leaves the category's folder,
  // RA/k/, as the picture. From /shared/RA/k the thumb "../../secret" would reach /shared/secret,
  // so that entry loses its picture but keeps its links; "sub/c.png" stays inside and is kept.
  const Case cases[] = {
      {"category that is not a dictionary",
       Dict({{"bad", Arr({MovieItem("A", "a.png", "1")})}, {"good", Dict({{"categoryTitle", Str("Good")}})}}),
       "section Good\n"},
      {"items that are not an array",
       Dict({{"k", Dict({{"categoryTitle", Str("T")}, {"categoryItems", MovieItem("A", "a.png", "1")}})}}),
       "section T\n"},
      {"entries that are not dictionaries",
       Dict({{"k", Dict({{"categoryTitle", Str("T")},
                         {"categoryItems", Arr({Str("x"), Int(1), MovieItem("A", "a.png", "1"), Arr({})})}})}}),
       "section T\n  A image=RA/k/a.png display=mivu://display/movie/1 play=mivu://play/movie/1\n"},
      {"title, thumb and url that are not text",
       Dict({{"k", Dict({{"categoryTitle", Int(3)},
                         {"categoryItems", Arr({Dict({{"title", Bool(true)}, {"thumb", Int(1)}, {"url", Int(42)}})})}})}}),
       "section -\n  - image=RA/k/ display=- play=-\n"},
      {"missing title, thumb and url",
       Dict({{"k", Dict({{"categoryItems", Arr({Dict({})})}})}}),
       "section -\n  - image=RA/k/ display=- play=-\n"},
      {"url that cannot form a URL",
       Dict({{"k", Dict({{"categoryItems", Arr({MovieItem("A", "a.png", "two words")})}})}}),
       "section -\n  A image=RA/k/a.png display=- play=-\n"},
      {"url placed unchanged",
       Dict({{"k", Dict({{"categoryItems", Arr({MovieItem("A", "a b.png", "tt01/x?y=1")})}})}}),
       "section -\n  A image=RA/k/a%20b.png display=mivu://display/movie/tt01/x?y=1 play=mivu://play/movie/tt01/x?y=1\n"},
      {"thumb or key leaving the resources folder",
       Dict({{"..", Dict({{"categoryItems", Arr({MovieItem("A", "a.png", "1")})}})},
             {"k", Dict({{"categoryItems", Arr({MovieItem("B", "../../secret", "2"), MovieItem("C", "sub/c.png", "3")})}})}}),
       "section -\n  A image=- display=mivu://display/movie/1 play=mivu://play/movie/1\n"
       "section -\n  B image=- display=mivu://display/movie/2 play=mivu://play/movie/2\n"
       "  C image=RA/k/sub/c.png display=mivu://display/movie/3 play=mivu://play/movie/3\n"},
      {"nothing published", Dict({}), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shelf(c.categories), c.shelf) << c.name;
  }
}

// Only the picture depends on the folder; title and links stay as they are.
TEST(ShelfSectionsTest, NoResourcesFolderGivesNoPictures) {
  EXPECT_EQ(Shelf(Dict({{"k", Dict({{"categoryItems", Arr({MovieItem("A", "a.png", "1")})}})}}), std::nullopt),
            "section -\n  A image=- display=mivu://display/movie/1 play=mivu://play/movie/1\n");
}

// The app's list as an editor or another writer may save it: with a
// byte-order mark in UTF-8, UTF-16 or UTF-32, or in UTF-16 without one (in
// either byte order). Each gives the shelf that Foundation reads from it.
TEST(ShelfSectionsTest, ListsInEveryUnicodeFormGiveTheirShelf) {
  const std::filesystem::path seeds =
      std::filesystem::path(::mivu::test_paths::SourceDir()) / "platform/darwin/tvos/TopShelf/fuzz/seeds";
  for (const char* name : {"categories-utf8-bom.xml", "categories-utf16le-bom.xml", "categories-utf16be-bom.xml",
                           "categories-utf16le.xml", "categories-utf16be.xml", "categories-utf32le-bom.xml",
                           "categories-utf32be-bom.xml"}) {
    // Binary mode keeps the bytes as stored, including the zero bytes that UTF-16 and UTF-32 are
    // full of.
    std::ifstream in(seeds / name, std::ios::binary);
    const std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A seed that cannot be opened also reads as empty, so this reports it by name before the
    // shelves are compared.
    ASSERT_FALSE(list.empty()) << name;
    // The expected text is UTF-8 whatever form the seed has. The literal is split before "affiche"
    // because a hex escape takes in all hex digits after it, so "\x99" would swallow "aff". The
    // last character, U+1F3AC, lies beyond 16 bits and so needs a surrogate pair in the UTF-16
    // seeds.
    EXPECT_EQ(ShelfOfList(list),
              "section Films \xC3\xA0 l\xE2\x80\x99" "affiche \xE2\x82\xAC \xF0\x9F\x8E\xAC\n"
              "  First image=RA/movies/poster.jpg display=mivu://display/movie/42 play=mivu://play/movie/42\n"
              "  No thumb image=RA/movies/ display=- play=-\n")
        << name;
  }
}

}  // namespace
}  // namespace mivu::topshelf
