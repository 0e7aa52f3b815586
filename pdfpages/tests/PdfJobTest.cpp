// mivu-host pdf: a PDF turned into page files a person can open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "JpegInspect.h"
#include "PdfFolderFixture.h"

namespace pdfpages::testing {
namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

Outcome RunHost(const std::string& arguments, const TempFolder& folder) {
  const std::string capture = folder.Path("output.txt");
  const int status = std::system((BuildDir() + "/bin/mivu-host pdf " + arguments + " > " + capture + " 2>&1").c_str());
  std::ifstream file(capture);
  return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(file), {})};
}

TEST(PdfJobTest, WritesTheChosenPagesWithAProgressLineEach) {
  TempFolder folder;
  const std::string pdf = folder.Path("doc.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage(), TestPage{612, 792, "", ""}, TestPage{842, 595, "", ""}})));
  const std::string out = folder.Path("pages");
  const Outcome outcome = RunHost("--quiet " + pdf + " " + out + " --pages 2-3", folder);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("3 pages"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("page 2/3: " + out + "/0002.jpg"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("page 3/3: " + out + "/0003.jpg"), std::string::npos) << outcome.output;
  EXPECT_FALSE(std::filesystem::exists(out + "/0001.jpg"));

  std::ifstream written(out + "/0003.jpg", std::ios::binary);
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(written), {});
  RgbImage image;
  ASSERT_TRUE(DecodeJpeg(bytes, image));
  EXPECT_NEAR(image.width, 2560, 1);
  EXPECT_NEAR(image.height, 1809, 1);
}

TEST(PdfJobTest, FailuresAndWrongArguments) {
  TempFolder folder;
  const std::string junk = folder.Path("junk.pdf");
  ASSERT_TRUE(WriteBytes(junk, "no pdf"));
  const std::string pdf = folder.Path("doc.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage()})));
  const struct {
    std::string arguments;
    int exitCode;
    std::string fragment;
  } cases[] = {
      {junk + " " + folder.Path("out"), 1, "not a readable PDF"},
      {pdf + " " + folder.Path("out") + " --pages 2-3", 1, "has 1 pages"},
      {pdf + " " + folder.Path("out") + " --pages 3-2", 2, "--pages wants"},
      {pdf + " " + folder.Path("out") + " --pages x", 2, "--pages wants"},
      {pdf, 2, "usage"},
  };
  for (const auto& test : cases) {
    const Outcome outcome = RunHost(test.arguments, folder);
    EXPECT_EQ(outcome.exitCode, test.exitCode) << test.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(test.fragment), std::string::npos) << test.arguments << "\n" << outcome.output;
  }
}

}  // namespace
}  // namespace pdfpages::testing
