// The add-on leaves the process's standard streams to the host: seen from a
// host program of its own (StdioLogHost.cpp), as a test process shares its
// streams with every other case.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "TempFolder.h"
#include "TestPaths.h"
#include "TestPdf.h"

namespace pdfpages::testing {
namespace {

using ::mivu::test_paths::BuildDir;

// A page of 1 x 1 pt drawn 2560 pixels wide, with text at twenty sizes too
// large for poppler's glyph cache: more sizes than poppler keeps fonts for,
// so each text makes poppler write "Bogus memory allocation size" straight
// to standard error (the text stands beside the page: no glyph is drawn).
// After each text an operator poppler does not know, which it reports
// through its message callback.
TestPage StrayLinesPage() {
  std::string content;
  for (int size = 12; size < 32; ++size) {
    content += "BT /F1 " + std::to_string(size) + " Tf 2 2 Td (A) Tj ET nonsense\n";
  }
  return TestPage{1, 1, "", content};
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The rest of the line that starts with `start`, or "missing".
std::string LineAfter(const std::string& text, const std::string& start) {
  const size_t at = text.find(start);
  if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) {
    return "missing";
  }
  const size_t from = at + start.size();
  return text.substr(from, text.find('\n', from) - from);
}

// Two threads draw pages whose poppler messages the host's log takes while
// poppler writes its stray lines to standard error, and the host writes its
// log there too. Ten pages a document, more than the add-on keeps drawn, so
// every read draws its page.
TEST(StandardStreamsTest, AHostLoggingThroughStdioKeepsItsStandardErrorAndFinishes) {
  TempFolder folder;
  const std::vector<TestPage> pages(10, StrayLinesPage());
  const std::string first = folder.Path("first.pdf");
  const std::string second = folder.Path("second.pdf");
  ASSERT_TRUE(WriteBytes(first, MakePdf(pages)));
  ASSERT_TRUE(WriteBytes(second, MakePdf(pages)));
  const std::string reopened = folder.Path("reopened.txt");
  // A bound only a run that stopped for good reaches.
  const std::string command = BuildDir() + "/tests/pdfpages-stdio-host " + BuildDir() + "/lib/pdfpages.so 300 10 " +
                              reopened + " " + first + " " + second + " > " + folder.Path("output.txt") + " 2> " +
                              folder.Path("errors.txt");
  const int status = std::system(command.c_str());
  const std::string output = ReadText(folder.Path("output.txt"));
  const std::string errors = ReadText(folder.Path("errors.txt"));
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(LineAfter(output, "pages read: "), "200") << output;

  EXPECT_NE(LineAfter(output, "before: ").find(", descriptor 2"), std::string::npos) << output;
  EXPECT_EQ(LineAfter(output, "while: "), LineAfter(output, "before: ")) << output;
  EXPECT_EQ(LineAfter(output, "after: "), LineAfter(output, "before: ")) << output;
  // The leak checker's summary at exit follows in the sanitizer build.
  EXPECT_THAT(ReadText(reopened), ::testing::StartsWith("written after freopen\n"));

  EXPECT_NE(errors.find("log [debug] poppler: Syntax Error ("), std::string::npos);
  EXPECT_NE(errors.find("Unknown operator 'nonsense'"), std::string::npos);
  if (errors.find("Bogus memory allocation size") == std::string::npos) {
    GTEST_SKIP() << "no font stands in for Helvetica here, so poppler writes nothing straight to standard error";
  }
  EXPECT_NE(errors.find("\nBogus memory allocation size\n"), std::string::npos);
  EXPECT_EQ(errors.find("poppler: Bogus"), std::string::npos) << "a stray line is no log line";
}

}  // namespace
}  // namespace pdfpages::testing
