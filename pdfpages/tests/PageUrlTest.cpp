// Decoding of the PDF path and the page file names.

#include <gtest/gtest.h>

#include "PageUrl.h"

namespace pdfpages {
namespace {

TEST(PageUrlTest, PercentDecodingOfThePdfPath) {
  const struct {
    std::string encoded;
    std::string decoded;
  } cases[] = {
      {"%2Fdocs%2fa%20b.pdf", "/docs/a b.pdf"},
      {"50%", "50%"},
      {"%4", "%4"},
      {"%G1", "%G1"},
      {"%%41", "%A"},
      {"%2541", "%41"},
      {"a+b.pdf", "a+b.pdf"},
      {"%41%", "A%"},
      {"%4a%4A", "JJ"},
      {"", ""},
  };
  for (const auto& test : cases) {
    std::string path = "leftover";
    EXPECT_TRUE(DecodePdfPath(test.encoded, path)) << test.encoded;
    EXPECT_EQ(path, test.decoded) << test.encoded;
  }
}

TEST(PageUrlTest, PathWithAZeroByteIsRefused) {
  std::string path;
  EXPECT_FALSE(DecodePdfPath("%2Fetc%2Fpasswd%00.pdf", path));
  EXPECT_FALSE(DecodePdfPath(std::string("a\0b", 3), path));
}

TEST(PageUrlTest, OnlyCanonicalPageNamesArePages) {
  const struct {
    std::string name;
    int32_t index;
  } cases[] = {
      {"0001.jpg", 0},       {"0002.jpg", 1},          {"0123.jpg", 122},       {"9999.jpg", 9998},
      {"10000.jpg", 9999},   {"2147483648.jpg", 2147483647},
      {"0000.jpg", -1},      {"1.jpg", -1},            {"00001.jpg", -1},       {" 0001.jpg", -1},
      {"+001.jpg", -1},      {"-001.jpg", -1},         {"0001.JPG", -1},        {"0001.jpeg", -1},
      {"0001.jpg.x", -1},    {"0001.jpg ", -1},        {"0001", -1},            {"", -1},
      {"2147483649.jpg", -1}, {"4294967297.jpg", -1},  {"99999999999999999999.jpg", -1},
      {std::string("0001.jpg\0", 9), -1},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(PageIndex(test.name), test.index) << "'" << test.name << "'";
  }
}

TEST(PageUrlTest, PageFileNamesArePaddedButNeverCut) {
  EXPECT_EQ(PageFileName(0), "0001.jpg");
  EXPECT_EQ(PageFileName(122), "0123.jpg");
  EXPECT_EQ(PageFileName(9999), "10000.jpg");
  EXPECT_EQ(PageFileName(4294967294u), "4294967295.jpg");
}

}  // namespace
}  // namespace pdfpages
