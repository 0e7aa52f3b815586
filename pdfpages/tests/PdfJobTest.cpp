// mivu-host pdf: a PDF turned into page files a person can open.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "JpegInspect.h"
#include "PdfFolderFixture.h"
#include "TestPaths.h"

namespace pdfpages::testing {
namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

// `limits` runs before the program in the same bash: e.g. "ulimit -f 20;".
Outcome RunHost(const std::string& arguments, const TempFolder& folder, const std::string& limits = "") {
  const std::string capture = folder.Path("output.txt");
  const std::string command =
      limits + BuildDir() + "/bin/mivu-host pdf " + arguments + " > " + capture + " 2>&1";
  const int status = std::system(("bash -c '" + command + "'").c_str());
  std::ifstream file(capture);
  return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(file), {})};
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(PdfJobTest, WritesTheChosenPagesWithAProgressLineEach) {
  TempFolder folder;
  const std::string pdf = folder.Path("doc.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage(), TestPage{612, 792, "", ""}, TestPage{842, 595, "", ""}})));
  const std::string out = folder.Path("pages");
  const Outcome outcome = RunHost("--quiet " + pdf + " " + out + " --pages 2-9", folder);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find(pdf + ": 3 pages, --pages 2-9 clamped to 2-3, copying 2-3 to " + out),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("page 1 of 2: " + out + "/0002.jpg"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("page 2 of 2: " + out + "/0003.jpg"), std::string::npos) << outcome.output;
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
  const std::string fifo = folder.Path("fifo.pdf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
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
      {pdf + " \"\"", 2, "OUTDIR must not be empty"},
      {folder.Path("none.pdf") + " " + folder.Path("out"), 1, "cannot be opened as a folder of pages"},
      {fifo + " " + folder.Path("out"), 1, "cannot be opened as a folder of pages"},
      {folder.Path("none.pdf") + " " + folder.Path("out"), 1,
       "Failed to open \"" + folder.Path("none.pdf") + "\": No such file or directory"},
      {fifo + " " + folder.Path("out"), 1, "Failed to open \"" + fifo + "\": is not a regular file"},
      {folder.Path("") + " " + folder.Path("out"), 1, "\": is a folder"},
  };
  for (const auto& test : cases) {
    const Outcome outcome = RunHost(test.arguments, folder);
    EXPECT_EQ(outcome.exitCode, test.exitCode) << test.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(test.fragment), std::string::npos) << test.arguments << "\n" << outcome.output;
    EXPECT_EQ(outcome.output.find("poppler"), std::string::npos) << "the library's own lines only with --verbose";
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("out"))) << "no folder for a PDF that does not open";

  const std::string text = folder.Path("text.pdf");
  ASSERT_TRUE(WriteBytes(text, "plain text, no PDF at all\n"));
  EXPECT_EQ(RunHost(text + " " + folder.Path("out"), folder).output.find("poppler"), std::string::npos);
  const Outcome verbose = RunHost("--verbose " + text + " " + folder.Path("out"), folder);
  EXPECT_NE(verbose.output.find("log [debug] poppler: "), std::string::npos) << verbose.output;
}

// A PDF at an HTTP location: the job's lines, the host's and the add-on's
// show it without its login and secret query values.
TEST(PdfJobTest, ALocationIsShownWithoutItsLoginAndSecretValues) {
  TempFolder folder;
  const std::string pdf = MakePdf({ColourBandsPage()});
  httplib::Server server;
  server.Get("/doc.pdf", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(pdf, "application/pdf");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  // Bound and listening already: the program's requests wait in the queue
  // until the loop below takes them.
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string shown = "http://127.0.0.1:" + std::to_string(port);
  const std::string login = "http://alice:hunter2@127.0.0.1:" + std::to_string(port);
  const struct {
    std::string path;
    int exitCode;
    std::vector<std::string> lines;
  } cases[] = {
      {"/doc.pdf?api_key=SECRETKEY&page=1", 0, {shown + "/doc.pdf?api_key=REDACTED&page=1: 1 pages, copying 1-1"}},
      {"/none.pdf?api_key=SECRETKEY&page=1", 1,
       {"mivu-host: " + shown + "/none.pdf?api_key=REDACTED&page=1 cannot be opened as a folder of pages",
        "Failed to open \"" + shown + "/none.pdf?api_key=REDACTED&page=1\": the host could not open it",
        "HTTP request to " + shown + "/none.pdf?api_key=REDACTED&page=1 failed: status 404"}},
      // The last '@' is the query's: the host shown is the one asked.
      {"/get.php?username=me@mail.example&password=SECRET19&type=pdf", 1,
       {"mivu-host: " + shown + "/get.php?username=me@mail.example&password=REDACTED&type=pdf cannot be opened",
        "Failed to open \"" + shown + "/get.php?username=me@mail.example&password=REDACTED&type=pdf\": the host",
        "HTTP request to " + shown + "/get.php?username=me@mail.example&password=REDACTED&type=pdf failed: status 404"}},
  };
  for (const auto& test : cases) {
    const std::string location = login + test.path;
    const Outcome outcome = RunHost("\"" + location + "\" " + folder.Path("out"), folder);
    EXPECT_EQ(outcome.exitCode, test.exitCode) << outcome.output;
    for (const std::string& line : test.lines) {
      EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    }
    for (const char* secret : {"SECRETKEY", "SECRET19", "hunter2", "alice"}) {
      EXPECT_EQ(outcome.output.find(secret), std::string::npos) << secret << "\n" << outcome.output;
    }
  }
  server.stop();
  serving.join();
}

// The output folder's name reaches the terminal escaped, as every file the
// job names: here with ESC, BEL and a right-to-left override.
TEST(PdfJobTest, TheOutputFolderIsShownWithItsControlsEscaped) {
  TempFolder folder;
  const std::string pdf = folder.Path("doc.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage()})));
  ASSERT_TRUE(WriteBytes(folder.Path("file"), "a file, no folder"));
  const std::string name = "out\x1b[2J\x07" "c\xE2\x80\xAE";
  const std::string shownName = "out\\x1b[2J\\x07c\\u202e";
  const struct {
    std::string out;
    int exitCode;
    std::vector<std::string> lines;
  } cases[] = {
      {folder.Path(name), 0,
       {"copying 1-1 to " + folder.Path(shownName) + "\n", "page 1 of 1: " + folder.Path(shownName) + "/0001.jpg, "}},
      {folder.Path("file/" + name), 1, {"mivu-host: cannot create " + folder.Path("file/" + shownName) + ": "}},
  };
  for (const auto& test : cases) {
    const Outcome outcome = RunHost("--quiet " + pdf + " \"" + test.out + "\"", folder);
    EXPECT_EQ(outcome.exitCode, test.exitCode) << outcome.output;
    for (const std::string& line : test.lines) {
      EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    }
    EXPECT_EQ(outcome.output.find_first_of("\x1b\x07"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("\xE2\x80\xAE"), std::string::npos) << outcome.output;
  }
}

// poppler writes some lines straight to standard error, past its message
// callback: here "Bogus memory allocation size", as a 12 pt font on a page
// of 1 x 1 pt drawn 2560 pixels wide is too large for its glyph cache (the
// glyph stands beside the page, so that none is drawn at that size). They
// stay on the program's standard error as poppler wrote them, with or
// without --verbose: they are no lines of the add-on's log.
TEST(PdfJobTest, TheLibrarysStrayLinesStayOnStandardError) {
  TempFolder folder;
  const std::string pdf = folder.Path("tiny.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({TestPage{1, 1, "", "BT /F1 12 Tf 2 2 Td (A) Tj ET"}})));
  for (const std::string option : {"--verbose", "--quiet"}) {
    const Outcome outcome = RunHost(option + " " + pdf + " " + folder.Path(option.substr(2)), folder);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    if (option == "--verbose" && outcome.output.find("Bogus memory allocation size") == std::string::npos) {
      GTEST_SKIP() << "no font stands in for Helvetica here, so no glyph is drawn";
    }
    EXPECT_NE(("\n" + outcome.output).find("\nBogus memory allocation size\n"), std::string::npos)
        << option << "\n" << outcome.output;
    EXPECT_EQ(outcome.output.find("poppler: Bogus"), std::string::npos) << option << "\n" << outcome.output;
  }
}

// Each page file is written beside its place and renamed into it, so a
// failed write (here a file-size limit standing in for a full disk) leaves
// the page of an earlier run whole.
TEST(PdfJobTest, AFailedWriteKeepsThePageOfAnEarlierRun) {
  TempFolder folder;
  const std::string pdf = folder.Path("doc.pdf");
  ASSERT_TRUE(WriteBytes(pdf, MakePdf({ColourBandsPage()})));
  const std::string out = folder.Path("pages");
  ASSERT_EQ(RunHost("--quiet " + pdf + " " + out, folder).exitCode, 0);
  const std::vector<uint8_t> good = ReadAll(out + "/0001.jpg");
  ASSERT_GT(good.size(), 20000u);

  const Outcome full = RunHost("--quiet " + pdf + " " + out, folder, "trap \"\" XFSZ; ulimit -f 10; ");
  EXPECT_EQ(full.exitCode, 1) << full.output;
  EXPECT_NE(full.output.find("cannot write " + out + "/0001.jpg: File too large"), std::string::npos)
      << full.output;
  EXPECT_EQ(ReadAll(out + "/0001.jpg"), good);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << "no temporary file is left";
}

// A page file that is the PDF itself (a link to it, a second hard link, the
// PDF named as a page in OUTDIR) is refused before any page is written, with
// the usage error's status; pages that are not copied replace nothing.
TEST(PdfJobTest, APageFileThatIsThePdfIsRefusedBeforeAnythingIsWritten) {
  TempFolder folder;
  const std::string pdf = folder.Path("doc.pdf");
  const std::string bytes = MakePdf({ColourBandsPage(), TestPage{612, 792, "", ""}});
  ASSERT_TRUE(WriteBytes(pdf, bytes));
  const std::string linked = folder.Path("linked");
  std::filesystem::create_directories(linked);
  std::filesystem::create_symlink("../doc.pdf", linked + "/0002.jpg");
  const std::string hard = folder.Path("hard");
  std::filesystem::create_directories(hard);
  ASSERT_EQ(link(pdf.c_str(), (hard + "/0001.jpg").c_str()), 0);
  const std::string named = folder.Path("0001.jpg");
  ASSERT_TRUE(WriteBytes(named, bytes));
  const struct {
    std::string pdf;
    std::string outDir;
    std::string page;
  } cases[] = {
      {pdf, linked, linked + "/0002.jpg"},
      {pdf, hard, hard + "/0001.jpg"},
      {named, folder.Path("."), folder.Path("./0001.jpg")},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunHost("--quiet " + c.pdf + " " + c.outDir, folder);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("mivu-host: the page file " + c.page + " would replace " + c.pdf +
                                  ", which the job reads"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("page 1 of"), std::string::npos) << outcome.output;
    EXPECT_EQ(ReadAll(c.pdf), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  EXPECT_FALSE(std::filesystem::exists(linked + "/0001.jpg")) << "nothing written";
  EXPECT_FALSE(std::filesystem::exists(hard + "/0002.jpg"));
  const Outcome firstOnly = RunHost("--quiet " + pdf + " " + linked + " --pages 1", folder);
  EXPECT_EQ(firstOnly.exitCode, 0) << firstOnly.output;
  EXPECT_EQ(ReadAll(pdf), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Every seed document of the fuzz target, copied by the program as a user
// runs it: a document that opens is copied whole and the program exits 0,
// with the leak check at its exit done (in the sanitizer build) and clean.
TEST(PdfJobTest, EverySeedDocumentIsCopiedOrRefusedAndTheProgramEndsCleanly) {
  const std::filesystem::path seeds = std::filesystem::path(mivu::test_paths::SourceDir()) / "pdfpages/fuzz/document-seeds";
  // Seeds that make no folder of pages: a document without pages, and one
  // that needs a password.
  const std::set<std::string> refused = {"no-pages.pdf", "password-locked.pdf"};
  size_t documents = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    if (entry.path().extension() != ".pdf") {
      continue;
    }
    ++documents;
    TempFolder folder;
    const std::string name = entry.path().filename().string();
    const std::string out = folder.Path("pages");
    const Outcome outcome = RunHost("--quiet " + entry.path().string() + " " + out, folder);
    EXPECT_EQ(outcome.output.find("Sanitizer"), std::string::npos) << name << "\n" << outcome.output;
    if (refused.count(name) != 0) {
      EXPECT_EQ(outcome.exitCode, 1) << name << "\n" << outcome.output;
      EXPECT_NE(outcome.output.find("cannot be opened as a folder of pages"), std::string::npos) << outcome.output;
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 0) << name << "\n" << outcome.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/0001.jpg")) << name << "\n" << outcome.output;
  }
  EXPECT_GE(documents, refused.size() + 1) << "no seed documents in " << seeds;
}

}  // namespace
}  // namespace pdfpages::testing

namespace pdfpages::testing {
namespace {

TEST(SamplePdfTest, HelpAndBadWordsWriteNoFile) {
  TempFolder folder;
  const std::string tool = BuildDir() + "/bin/pdfpages-sample-pdf";
  const auto run = [&](const std::string& words) {
    const std::string capture = folder.Path("output.txt");
    const int status = std::system(("cd " + folder.Path("") + " && " + tool + " " + words + " > " + capture +
                                    " 2>" + folder.Path("errors.txt"))
                                       .c_str());
    std::ifstream out(capture);
    std::ifstream err(folder.Path("errors.txt"));
    return std::make_tuple(WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(out), {}),
                           std::string(std::istreambuf_iterator<char>(err), {}));
  };
  const auto [helpStatus, help, helpErrors] = run("--help");
  EXPECT_EQ(helpStatus, 0);
  EXPECT_NE(help.find("usage: pdfpages-sample-pdf OUT.pdf [PAGES]"), std::string::npos) << help;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("--help")));

  const struct {
    std::string words;
    int status;
    std::string message;
  } cases[] = {
      {"a.pdf 12x", 2, "PAGES must be a number from 1 to 10000, not '12x'"},
      {"a.pdf 0", 2, "not '0'"},
      {"--pages", 2, "unknown option '--pages'"},
      {"", 2, "no output file given"},
      {folder.Path("none/a.pdf"), 1, "cannot write into " + folder.Path("none") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const auto [status, out, errors] = run(c.words);
    EXPECT_EQ(status, c.status) << c.words;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.words << "\n" << errors;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("a.pdf")));

  const auto [status, out, errors] = run("sample.pdf 2");
  EXPECT_EQ(status, 0) << errors;
  EXPECT_NE(out.find("wrote sample.pdf (2 pages)"), std::string::npos) << out;
}

}  // namespace
}  // namespace pdfpages::testing
