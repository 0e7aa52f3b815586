// The W3C SVG 1.1 files that librsvg's tests ship (scripts/fetch.d/
// svg-tests.sh), decoded through the add-on and by rsvg-convert at the same
// size: every channel within 1. Both read the file with no base location,
// so neither follows references to other files. Skipped when the files or
// rsvg-convert are absent. The files are decoded by the add-on's code linked
// into the test, with a drawing time limit only a hang reaches.

#include <gtest/gtest.h>

#include <algorithm>

#include "InProcessPicture.h"
#include "RsvgConvertComparison.h"
#include "SvgDecoderFixture.h"
#include "TestPaths.h"

namespace svgimage_test {
namespace {

std::filesystem::path CacheFolder(const char* name) {
  return std::filesystem::path(mivu::test_paths::CacheDir()) / "svg-tests" / name;
}

std::vector<std::filesystem::path> SvgFiles(const char* folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(CacheFolder(folder), error)) {
    if (entry.path().extension() == ".svg") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ReferenceComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SvgFiles("svg1.1").empty()) {
      GTEST_SKIP() << "no reference files: run scripts/fetch.d/svg-tests.sh";
    }
    if (!HaveRsvgConvert()) {
      GTEST_SKIP() << "rsvg-convert is not installed";
    }
  }

  // Compares every file at its own size divided by `divisor` on each side.
  void CompareAll(uint32_t widthDivisor, uint32_t heightDivisor) {
    TempFolder folder;
    const std::string png = (folder.Path() / "theirs.png").string();
    int compared = 0;
    for (const auto& path : SvgFiles("svg1.1")) {
      const std::string text = ReadAll(path);
      uint32_t width = 0, height = 0;
      if (!m_picture.Load(text, width, height)) {
        continue;
      }
      width = std::max(1u, width / widthDivisor);
      height = std::max(1u, height / heightDivisor);
      if (!RunRsvgConvert(path, width, height, png)) {
        continue;
      }
      mivu::host::DecodedImage ours;
      ASSERT_TRUE(m_picture.Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, ours)) << path;
      RgbaPicture theirs;
      ASSERT_TRUE(ReadPng(png, theirs)) << path;
      ASSERT_EQ(theirs.width, width) << path;
      ASSERT_EQ(theirs.height, height) << path;
      size_t differing = 0;
      EXPECT_LE(LargestDifference(ours, theirs, differing), 1)
          << path.filename() << " at " << width << "x" << height << ": " << differing << " bytes differ";
      ++compared;
    }
    EXPECT_GT(compared, 100) << "most reference files should load and convert";
  }

  InProcessPicture m_picture{kOnlyAHangReaches};
};

TEST_F(ReferenceComparisonTest, OwnSizeMatchesRsvgConvert) { CompareAll(1, 1); }

TEST_F(ReferenceComparisonTest, StretchedSizeMatchesRsvgConvert) { CompareAll(3, 2); }

// Files that once crashed librsvg: loading and decoding them must end with
// an answer, true or false, and nothing else (run under the sanitizers too).
TEST_F(ReferenceComparisonTest, CrashFilesGiveAnAnswer) {
  const auto files = SvgFiles("crash");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    uint32_t width = 256, height = 256;
    if (!m_picture.Load(ReadAll(path), width, height)) {
      continue;
    }
    mivu::host::DecodedImage image;
    for (ADDON_IMG_FMT format : {ADDON_IMG_FMT_A8R8G8B8, ADDON_IMG_FMT_RGBA8}) {
      m_picture.Decode(width, height, format, image);
    }
  }
}

}  // namespace
}  // namespace svgimage_test
