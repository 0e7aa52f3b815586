// The file test: "<svg" or "<?xml" in the first 511 bytes, before any zero
// byte, read through the host's files.

#include <gtest/gtest.h>

#include "SvgDecoderFixture.h"
#include "CaseName.h"

namespace svgimage_test {
namespace {

// Writes each content to a real file and asks the add-on, through the host's client, whether it
// supports that file. The rows sit on both sides of the search limit and of the zero-byte rule.
struct FileCase {
  const char* name;
  // A std::string with an explicit length, where needed, can hold a zero byte; a plain literal
  // would end there.
  std::string content;
  bool supported;
};

// With 507 spaces the four bytes of "<svg" end exactly at byte 511; with 508 only "<sv" lies
// within the limit.
std::string Padded(size_t before, const std::string& marker) { return std::string(before, ' ') + marker; }

SVGIMAGE_PRINT_CASE_BY_NAME(FileCase)

const FileCase kFileCases[] = {
    {"svg element", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", true},
    {"xml declaration only", "<?xml version=\"1.0\"?><picture/>", true},
    {"upper case is not svg", "<SVG width=\"1\"/>", false},
    {"marker ending at byte 511", Padded(507, "<svg"), true},
    {"marker crossing byte 511", Padded(508, "<svg") + " more", false},
    {"marker after byte 511", Padded(600, "<svg"), false},
    {"marker behind a zero byte", std::string("x\0<svg", 6), false},
    {"empty file", "", false},
    {"png header", "\x89PNG\r\n\x1a\n", false},
};

class SupportsFileTest : public SvgDecoderTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SupportsFileTest, LooksForTheMarkersInTheFirstBytes) {
  TempFolder folder;
  const std::string path = folder.Write("picture.svg", GetParam().content);
  EXPECT_EQ(Client().SupportsFile(path), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportsFileTest, ::testing::ValuesIn(kFileCases), CaseName());

TEST_F(SvgDecoderTest, FileThatCannotBeOpenedIsNotSupported) {
  TempFolder folder;
  EXPECT_FALSE(Client().SupportsFile((folder.Path() / "missing.svg").string()));
  // A folder exists but is no readable file, so it has to give false as a missing one does.
  EXPECT_FALSE(Client().SupportsFile(folder.Path().string()));
}

}  // namespace
}  // namespace svgimage_test
