#include "PropertyListReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "FakeDevice.h"
#include "PropertyListWriter.h"

namespace mivu::platform {
namespace {

using testing::Arr;
using testing::Dict;
using testing::Int;
using testing::PlistFormat;
using testing::Str;

class PropertyListFormatTest : public ::testing::TestWithParam<PlistFormat> {};

TEST_P(PropertyListFormatTest, ReadsNestedValuesInFileOrder) {
  std::string bytes = Serialize(Dict({{"zeta", Str("last letter")},
                                      {"alpha", Arr({Str("one"), Int(2), Dict({{"deep", Str("yes")}})})},
                                      {"middle", Int(5)}}),
                                GetParam());
  std::string error;
  std::optional<PropertyValue> value = ParsePropertyList(bytes, &error);
  ASSERT_TRUE(value) << error;
  const PropertyDictionary* root = value->AsDictionary();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->entries().size(), 3u);
  EXPECT_EQ(root->entries()[0].key, "zeta");
  EXPECT_EQ(root->entries()[1].key, "alpha");
  EXPECT_EQ(root->entries()[2].key, "middle");
  EXPECT_EQ(*root->Find("zeta")->AsString(), "last letter");
  EXPECT_EQ(root->Find("middle")->kind(), PropertyValue::Kind::kOther);
  const std::vector<PropertyValue>* alpha = root->Find("alpha")->AsArray();
  ASSERT_NE(alpha, nullptr);
  ASSERT_EQ(alpha->size(), 3u);
  EXPECT_EQ(*(*alpha)[0].AsString(), "one");
  EXPECT_EQ((*alpha)[1].AsString(), nullptr);
  EXPECT_EQ(*(*alpha)[2].AsDictionary()->Find("deep")->AsString(), "yes");
  EXPECT_EQ(root->Find("absent"), nullptr);
}

TEST_P(PropertyListFormatTest, RefusesNestingDeeperThanTheLimit) {
  testing::PlistNode nested = Str("bottom");
  for (int level = 0; level <= kMaxPropertyListDepth; ++level) {
    nested = Arr({nested});
  }
  std::string error;
  EXPECT_FALSE(ParsePropertyList(Serialize(nested, GetParam()), &error));
  EXPECT_NE(error.find("nested"), std::string::npos);
}

// A shelf of 20,000 items, 140,001 values, reads in either form: a binary
// list may hold what an XML list of the accepted length can.
TEST_P(PropertyListFormatTest, ReadsALargeShelf) {
  std::vector<testing::PlistNode> items;
  for (int item = 0; item < 20000; ++item) {
    const std::string number = std::to_string(item);
    items.push_back(Dict({{"title", Str("Item " + number)}, {"thumb", Str(number + ".jpg")}, {"url", Str(number)}}));
  }
  const std::string bytes = Serialize(
      Dict({{"movies", Dict({{"categoryTitle", Str("Movies")}, {"categoryItems", testing::ArrayOf(items)}})}}),
      GetParam());
  std::string error;
  const std::optional<PropertyValue> value = ParsePropertyList(bytes, &error);
  ASSERT_TRUE(value) << error;
  const std::vector<PropertyValue>* read = value->AsDictionary()->Find("movies")->AsDictionary()->Find("categoryItems")->AsArray();
  ASSERT_EQ(read->size(), 20000u);
  EXPECT_EQ(*read->back().AsDictionary()->Find("title")->AsString(), "Item 19999");
}

INSTANTIATE_TEST_SUITE_P(BothForms, PropertyListFormatTest, ::testing::Values(PlistFormat::kXml, PlistFormat::kBinary));

TEST(PropertyListReaderTest, RefusesWhatIsNotAPropertyList) {
  std::string binary = Serialize(Dict({{"key", Str("value")}}), PlistFormat::kBinary);
  std::string xml = Serialize(Dict({{"key", Str("value")}}), PlistFormat::kXml);
  // A binary list is one from its first byte: behind a byte-order mark it is
  // no list, and is not read unchecked (this key's NUL would abort libplist).
  std::string nulKey = Serialize(Dict({{"kXy", Str("v")}}), PlistFormat::kBinary);
  nulKey[nulKey.find("kXy") + 1] = '\0';
  const std::string cases[] = {
      "",
      "plain text",
      "bplist00",
      binary.substr(0, binary.size() - 10),
      xml.substr(0, xml.size() / 2),
      "<?xml version=\"1.0\"?><plist><dict><key>a</key></plist>",
      "\xEF\xBB\xBF" + nulKey,
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(ParsePropertyList(bytes, &error)) << bytes;
    EXPECT_FALSE(error.empty()) << bytes;
  }
}

// libplist reads texts as C strings (a NUL cuts a value short and makes it
// abort when read in a key); the platform keeps the whole text, NUL and all,
// and the rest of the list with it.
TEST(PropertyListReaderTest, KeepsBinaryTextsHoldingNul) {
  std::string list = Serialize(Dict({{"kXy", Str("vXw")},
                                     {"caf\xc3\xa9", Str("\xc3\xa9t\xc3\xa9")},
                                     {"other", Str("kept")}}),
                               PlistFormat::kBinary);
  for (const std::string ascii : {"kXy", "vXw"}) {
    const size_t x = list.find(ascii);
    ASSERT_NE(x, std::string::npos);
    list[x + 1] = '\0';
  }
  // UTF-16 texts: the last character of the key, the middle one of the value.
  const size_t e = list.find(std::string("\0\xe9", 2));
  ASSERT_NE(e, std::string::npos);
  list[e + 1] = '\0';
  const size_t t = list.find(std::string("\0t", 2));
  ASSERT_NE(t, std::string::npos);
  list[t + 1] = '\0';

  std::string error;
  const std::optional<PropertyValue> value = ParsePropertyList(list, &error);
  ASSERT_TRUE(value) << error;
  const PropertyDictionary* root = value->AsDictionary();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->entries().size(), 3u);
  EXPECT_EQ(root->entries()[0].key, std::string("k\0y", 3));
  EXPECT_EQ(*root->entries()[0].value.AsString(), std::string("v\0w", 3));
  EXPECT_EQ(root->entries()[1].key, std::string("caf\0", 4));
  EXPECT_EQ(*root->entries()[1].value.AsString(), std::string("\xc3\xa9\0\xc3\xa9", 5));
  EXPECT_EQ(*root->Find("other")->AsString(), "kept");
}

// Whatever a list holds, its texts and keys come out as valid UTF-8, what is
// no valid text replaced by U+FFFD.
TEST(PropertyListReaderTest, TextsThatAreNotValidBecomeReplacementCharacters) {
  std::string ascii = Serialize(Dict({{"kX", Str("cafX")}}), PlistFormat::kBinary);
  ascii[ascii.find("kX") + 1] = '\xff';
  ascii[ascii.find("cafX") + 3] = '\xe9';
  std::string utf16 = Serialize(Dict({{"k\xc3\xa9", Str("a\xc3\xa9" "b")}}), PlistFormat::kBinary);
  const size_t key = utf16.find(std::string("\0\xe9", 2));
  ASSERT_NE(key, std::string::npos);
  utf16.replace(key, 2, std::string("\xd8\0", 2));  // a high surrogate without its partner
  const size_t value = utf16.find(std::string("\0\xe9", 2));
  ASSERT_NE(value, std::string::npos);
  utf16.replace(value, 2, std::string("\xdc\0", 2));  // a low one alone
  const std::string xml =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k\xff</key>"
      "<string>caf\xe9 \xc3\xa9 \xed\xa0\x80 \xc0\xaf \xf4\x90\x80\x80 \xe2\x82</string></dict></plist>";
  const struct {
    const char* name;
    std::string list;
    std::string key;
    std::string text;
  } cases[] = {
      {"binary ASCII", ascii, "k\xef\xbf\xbd", "caf\xef\xbf\xbd"},
      {"binary UTF-16", utf16, "k\xef\xbf\xbd", "a\xef\xbf\xbd" "b"},
      {"XML", xml, "k\xef\xbf\xbd",
       "caf\xef\xbf\xbd \xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd "
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<PropertyValue> read = ParsePropertyList(c.list, &error);
    ASSERT_TRUE(read && read->AsDictionary()) << c.name << ": " << error;
    ASSERT_EQ(read->AsDictionary()->entries().size(), 1u) << c.name;
    EXPECT_EQ(read->AsDictionary()->entries()[0].key, c.key) << c.name;
    EXPECT_EQ(*read->AsDictionary()->entries()[0].value.AsString(), c.text) << c.name;
  }
}

// An XML list is read in the encoding its declaration names.
TEST(PropertyListReaderTest, ReadsTheDeclaredEncoding) {
  const auto list = [](const std::string& declaration, const std::string& text) {
    return "<?xml version=\"1.0\"" + declaration + "?>\n<plist version=\"1.0\"><dict><key>title</key><string>" +
           text + "</string></dict></plist>\n";
  };
  const struct {
    std::string bytes;
    std::string title;
  } cases[] = {
      {list(" encoding=\"ISO-8859-1\"", "caf\xe9"), "caf\xc3\xa9"},
      {list(" encoding = 'iso-8859-1' standalone=\"yes\"", "\xc0 la carte"), "\xc3\x80 la carte"},
      {list(" encoding=\"windows-1252\"", "\x80 5"), "\xe2\x82\xac 5"},
      {list(" encoding=\"UTF-8\"", "caf\xc3\xa9"), "caf\xc3\xa9"},
      {list("", "caf\xc3\xa9"), "caf\xc3\xa9"},
      // A byte-order mark names the encoding, whatever the declaration says.
      {"\xEF\xBB\xBF" + list(" encoding=\"ISO-8859-1\"", "caf\xc3\xa9"), "caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<PropertyValue> read = ParsePropertyList(c.bytes, &error);
    ASSERT_TRUE(read && read->AsDictionary()) << c.bytes << ": " << error;
    EXPECT_EQ(*read->AsDictionary()->Find("title")->AsString(), c.title) << c.bytes;
  }
  std::string error;
  EXPECT_FALSE(ParsePropertyList(list(" encoding=\"x-unheard-of\"", "text"), &error));
  EXPECT_NE(error.find("x-unheard-of"), std::string::npos) << error;
}

// A list is turned into UTF-8 within the bound of a list: 5.3 million euro
// signs in windows-1252 are 16 MiB in UTF-8 and read, one more is refused
// before any UTF-8 is made.
TEST(PropertyListReaderTest, AListInAnotherEncodingIsBoundedInUtf8) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><plist><string>";
  const std::string tail = "</string></plist>";
  const size_t fitting = (kMaxPropertyListBytes - head.size() - tail.size()) / 3;
  std::string error;
  const std::optional<PropertyValue> read = ParsePropertyList(head + std::string(fitting, '\x80') + tail, &error);
  ASSERT_TRUE(read && read->AsString()) << error;
  EXPECT_EQ(read->AsString()->size(), fitting * 3);
  EXPECT_EQ(read->AsString()->substr(0, 3), "\xE2\x82\xAC");
  EXPECT_FALSE(ParsePropertyList(head + std::string(fitting + 1, '\x80') + tail, &error));
  EXPECT_EQ(error, "larger than 16777216 bytes once in UTF-8");
}

TEST(PropertyListReaderTest, RefusesOversizedInputUnread) {
  std::string error;
  EXPECT_FALSE(ParsePropertyList(std::string(kMaxPropertyListBytes + 1, ' '), &error));
  EXPECT_NE(error.find("larger"), std::string::npos);
}

TEST(PropertyListReaderTest, MissingFileIsSilentAndBrokenFileIsLogged) {
  testing::FakeDevice device;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadPropertyListFile(device.Disk("/absent.plist")));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  device.WriteFile("/broken.plist", "bplist00 and then nothing sensible");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadPropertyListFile(device.Disk("/broken.plist")));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broken.plist"), std::string::npos) << log;
}

// Only regular files are opened: a FIFO with no writer would block the
// reader for good, a folder is no list, a link loop leads to no file.
TEST(PropertyListReaderTest, WhatIsNoRegularFileIsRefusedUnopened) {
  testing::FakeDevice device;
  device.WriteFile("/folder/inside.plist", "");
  ASSERT_EQ(mkfifo(device.Disk("/fifo.plist").c_str(), 0600), 0);
  std::filesystem::create_symlink(device.Disk("/loop.plist"), device.Disk("/loop.plist"));
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"/folder", "a folder, not a file"},
      {"/fifo.plist", "not a regular file"},
      {"/loop.plist", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    const PropertyListFile list = LoadPropertyListFile(device.Disk(c.path));
    EXPECT_TRUE(list.exists) << c.path;
    EXPECT_FALSE(list.value) << c.path;
    EXPECT_EQ(list.reason, c.reason);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadPropertyListFile(device.Disk(c.path)));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string(c.path) + ": " + c.reason), std::string::npos) << log;
  }
}

TEST(PropertyListReaderTest, ReadsAFile) {
  testing::FakeDevice device;
  device.WritePlist("/good.plist", Dict({{"key", Str("value")}}), PlistFormat::kBinary);
  std::optional<PropertyValue> value = ReadPropertyListFile(device.Disk("/good.plist"));
  ASSERT_TRUE(value);
  EXPECT_EQ(*value->AsDictionary()->Find("key")->AsString(), "value");
}

}  // namespace
}  // namespace mivu::platform
