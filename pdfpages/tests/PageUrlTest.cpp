// Decoding of the PDF path and the page file names, and the log form of a path.

#include <gtest/gtest.h>

#include "PageUrl.h"
#include "RedactedPath.h"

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

TEST(PageUrlTest, LoggedPathsHideTheLoginAndTheQuery) {
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"/home/user/a.pdf", "/home/user/a.pdf"},
      {"/home/user/what?.pdf", "/home/user/what?.pdf"},
      {"smb://alice:secret@nas/share/a.pdf", "smb://nas/share/a.pdf"},
      {"https://bob@host/x.pdf", "https://host/x.pdf"},
      {"ftp://u:p@ss@host/f.pdf", "ftp://host/f.pdf"},
      {"http://host/path@with-at.pdf", "http://host/path@with-at.pdf"},
      {"http://host", "http://host"},
      {"http://host/a.pdf?api_key=SECRETKEY&page=2", "http://host/a.pdf"},
      {"http://u:pw@host?token=SECRET", "http://host"},
      {"http://host/a.pdf#key=SECRET", "http://host/a.pdf"},
      {"http://host?next=@evil/a.pdf", "http://host"},
      {"http://u:p/w@host/x.pdf", "http://host/x.pdf"},
      {"http://u:p?w@host/x.pdf?k=v", "http://host/x.pdf"},
      {"https://u:p#w@host", "https://host"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(RedactedPath(test.path), test.shown) << test.path;
  }
}

}  // namespace
}  // namespace pdfpages
