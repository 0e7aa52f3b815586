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

INSTANTIATE_TEST_SUITE_P(BothForms, PropertyListFormatTest, ::testing::Values(PlistFormat::kXml, PlistFormat::kBinary));

TEST(PropertyListReaderTest, RefusesWhatIsNotAPropertyList) {
  std::string binary = Serialize(Dict({{"key", Str("value")}}), PlistFormat::kBinary);
  std::string xml = Serialize(Dict({{"key", Str("value")}}), PlistFormat::kXml);
  const std::string cases[] = {
      "",
      "plain text",
      "bplist00",
      binary.substr(0, binary.size() - 10),
      xml.substr(0, xml.size() / 2),
      "<?xml version=\"1.0\"?><plist><dict><key>a</key></plist>",
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(ParsePropertyList(bytes, &error)) << bytes;
    EXPECT_FALSE(error.empty()) << bytes;
  }
}

// libplist would accept these and then abort when the key is read.
TEST(PropertyListReaderTest, RefusesBinaryTextsHoldingNul) {
  std::string ascii = Serialize(Dict({{"kXy", Str("value")}}), PlistFormat::kBinary);
  size_t x = ascii.find("kXy");
  ASSERT_NE(x, std::string::npos);
  ascii[x + 1] = '\0';
  std::string error;
  EXPECT_FALSE(ParsePropertyList(ascii, &error));
  EXPECT_NE(error.find("NUL"), std::string::npos);

  std::string utf16 = Serialize(Dict({{"caf\xc3\xa9", Str("value")}}), PlistFormat::kBinary);
  size_t at = utf16.find(std::string("\0\xe9", 2));
  ASSERT_NE(at, std::string::npos);
  utf16[at + 1] = '\0';
  EXPECT_FALSE(ParsePropertyList(utf16, nullptr));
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
