// Lists that libplist would accept and then crash or stall on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyListReader.h"

namespace mivu::platform {
namespace {

// Takes the highest byte first, as binary lists store their numbers: BigEndian(1000000, 4) gives
// 00 0F 42 40.
std::string BigEndian(uint64_t value, int width) {
  std::string bytes;
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
    bytes += static_cast<char>((value >> shift) & 0xFF);
  }
  return bytes;
}

// A binary list of the given objects (4-byte offsets, 2-byte references).
std::string BinaryList(const std::vector<std::string>& objects, uint64_t top = 0) {
  std::string list = "bplist00";
  std::vector<uint64_t> offsets;
  for (const std::string& object : objects) {
    // Offsets count from the start of the list, so the 8-byte header puts the first object at 8.
    offsets.push_back(list.size());
    list += object;
  }
  uint64_t table = list.size();
  for (uint64_t offset : offsets) {
    list += BigEndian(offset, 4);
  }
  // The 32-byte trailer: six zero bytes, the offset width 4, the reference width 2, then the
  // object count, the top object and the table's position in 8 bytes each.
  list += std::string(6, '\0') + '\x04' + '\x02' + BigEndian(objects.size(), 8) + BigEndian(top, 8) + BigEndian(table, 8);
  return list;
}

// The count goes into the low four bits of the marker, so at most 14 references fit; 0xAF would
// mean that a separate count follows.
std::string Array(const std::vector<uint16_t>& references) {
  std::string object(1, static_cast<char>(0xA0 | references.size()));
  for (uint16_t reference : references) {
    object += BigEndian(reference, 2);
  }
  return object;
}

// The length shares the marker byte, so the text may have at most 14 characters: "leaf" becomes
// 0x54 and its four letters.
std::string Ascii(const std::string& text) { return static_cast<char>(0x50 | text.size()) + text; }

// Expects the list to be refused and returns the reason, so a caller can check that it was refused
// for the right cause.
std::string Refusal(const std::string& bytes) {
  std::string error;
  EXPECT_FALSE(ParsePropertyList(bytes, &error));
  return error;
}

// Shows that the helpers build a readable list, so the refusals below come from the fault each
// test plants. 0xD1 is a dictionary of one pair, its key object 1 and its value object 2.
TEST(PropertyListCheckTest, AHandMadeBinaryListReads) {
  std::optional<PropertyValue> value =
      ParsePropertyList(BinaryList({"\xD1" + BigEndian(1, 2) + BigEndian(2, 2), Ascii("k"), Ascii("v")}), nullptr);
  ASSERT_TRUE(value && value->AsDictionary());
  EXPECT_EQ(*value->AsDictionary()->Find("k")->AsString(), "v");
}

TEST(PropertyListCheckTest, RefusesAnArrayThatContainsItself) {
  // Object 0 holds object 1, which holds object 0 again.
  EXPECT_NE(Refusal(BinaryList({Array({1}), Array({0})})).find("itself"), std::string::npos);
}

TEST(PropertyListCheckTest, RefusesSharedObjectsStandingForTooManyValues) {
  std::vector<std::string> objects;
  for (uint16_t level = 0; level < 24; ++level) {
    // Each array refers to the next one twice, so the number of values doubles at every level: 24
    // levels make 25 objects stand for 2^24, or 16777216, leaves.
    objects.push_back(Array({static_cast<uint16_t>(level + 1), static_cast<uint16_t>(level + 1)}));
  }
  objects.push_back(Ascii("leaf"));
  EXPECT_NE(Refusal(BinaryList(objects)).find("more than"), std::string::npos);
}

// A text or a data object counts each time it is referred to, a byte a
// character or a byte of data (libplist copies data at each reference):
// sixteen copies of a million of them fit in an XML list of the accepted
// length, seventeen do not.
TEST(PropertyListCheckTest, SharedTextsAndDataCountEachTimeTheyAreReferredTo) {
  const struct {
    const char* name;
    char marker;
    PropertyValue::Kind kind;
  } cases[] = {
      {"text", '\x5F', PropertyValue::Kind::kString},
      {"data", '\x4F', PropertyValue::Kind::kOther},
  };
  for (const auto& c : cases) {
    // The low four bits of the marker are all set, so the length follows as an integer object:
    // 0x12 announces four bytes, here holding 1000000.
    const std::string object = c.marker + ("\x12" + BigEndian(1000000, 4)) + std::string(1000000, 'a');
    const auto copies = [&](uint16_t count) {
      // Seventeen references are too many for the marker's four bits, so the count follows 0xAF as
      // a one-byte integer, announced by 0x10.
      std::string array = "\xAF\x10" + std::string(1, static_cast<char>(count));
      for (uint16_t i = 0; i < count; ++i) {
        array += BigEndian(1, 2);
      }
      return BinaryList({array, object});
    };
    std::string error;
    const std::optional<PropertyValue> sixteen = ParsePropertyList(copies(16), &error);
    ASSERT_TRUE(sixteen && sixteen->AsArray()) << c.name << ": " << error;
    ASSERT_EQ(sixteen->AsArray()->size(), 16u) << c.name;
    EXPECT_EQ(sixteen->AsArray()->back().kind(), c.kind) << c.name;
    if (c.kind == PropertyValue::Kind::kString) {
      EXPECT_EQ(sixteen->AsArray()->back().AsString()->size(), 1000000u);
    }
    // Seventeen copies come to 17000000 bytes, above 16777216, where sixteen come to 16000000.
    EXPECT_NE(Refusal(copies(17)).find("more than an XML list of 16777216 bytes"), std::string::npos) << c.name;
  }
}

TEST(PropertyListCheckTest, RefusesDeepNestingInEitherForm) {
  std::vector<std::string> chain;
  for (uint16_t level = 0; level < 5000; ++level) {
    // Each array holds only the next one, so nothing is shared or circular and the depth alone is
    // at fault.
    chain.push_back(Array({static_cast<uint16_t>(level + 1)}));
  }
  chain.push_back(Ascii("leaf"));
  EXPECT_NE(Refusal(BinaryList(chain)).find("nested"), std::string::npos);

  // The arrays are never closed, yet the reason must be the nesting and not the missing end tags.
  std::string xml = "<?xml version=\"1.0\"?><plist><dict><key>k</key>";
  for (int level = 0; level < 200000; ++level) {
    xml += "<array>";
  }
  EXPECT_NE(Refusal(xml).find("nested"), std::string::npos);
}

TEST(PropertyListCheckTest, EmptyContainersDoNotCountAsNesting) {
  std::string xml = "<?xml version=\"1.0\"?><plist><array>";
  for (int i = 0; i < 100; ++i) {
    // Four empty containers a round, 400 in all, side by side at one depth. They cover the
    // self-closing form, which has no closing tag to lower the count again, and a name followed by
    // a space.
    xml += "<array/><dict/><array></array><dict >\n</dict>";
  }
  xml += "</array></plist>";
  std::optional<PropertyValue> value = ParsePropertyList(xml, nullptr);
  ASSERT_TRUE(value && value->AsArray());
  EXPECT_EQ(value->AsArray()->size(), 400u);
}

TEST(PropertyListCheckTest, RefusesBrokenBinaryTables) {
  // The list is 49 bytes long: 8 of header, 5 of text, 4 of offset table and 32 of trailer. A
  // table position of 0x7F, or 127, therefore lies past its end, and the offset width, byte 6 of
  // the trailer, is 26 bytes from the end.
  std::string good = BinaryList({Ascii("text")});
  std::string pastEnd = good;
  pastEnd[pastEnd.size() - 1] = '\x7f';  // offset table beyond the trailer
  std::string badWidth = good;
  badWidth[badWidth.size() - 26] = '\x09';  // 9-byte offsets
  // Claims 127 characters, far more than the list has left.
  std::string longText = BinaryList({"\x5f\x10\x7f" + std::string("abc")});
  // The last list has a single object whose array refers to an object 5.
  for (const std::string& bytes : {pastEnd, badWidth, longText, BinaryList({Array({5})})}) {
    EXPECT_FALSE(Refusal(bytes).empty());
  }
}

}  // namespace
}  // namespace mivu::platform
