// What the document and page caches do as the host sees it: reloads of
// changed files, a page rendered once while it stays cached, the least
// recently used entries pushed out, no rendering for listings, and refused
// documents with their log lines.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

#include "PdfFolderFixture.h"
#include "JpegInspect.h"
#include "TestFiles.h"

namespace pdfpages::testing {
namespace {

using mivu::host::VfsDirEntry;
using mivu::host::VfsUrl;

// The colour in the middle of a page image.
std::array<int, 3> CentreColour(const std::vector<uint8_t>& jpeg) {
  RgbImage image;
  if (!DecodeJpeg(jpeg, image)) {
    return {-1, -1, -1};
  }
  const uint8_t* pixel = image.At(image.width / 2, image.height / 2);
  return {pixel[0] / 16, pixel[1] / 16, pixel[2] / 16};
}

TestPage FilledPage(const std::string& colour) { return TestPage{300, 300, "", colour + " rg 0 0 300 300 re f"}; }

TEST_F(PdfFolderTest, ChangedFileOnDiskIsLoadedAgainAndItsPagesRenderedAgain) {
  const std::string pdf = WritePdf("changing.pdf", {FilledPage("1 0 0")});
  const std::vector<uint8_t> red = ReadPage(pdf, "0001.jpg");
  EXPECT_EQ(CentreColour(red), (std::array<int, 3>{15, 0, 0}));
  VfsUrl page = Page(pdf, "0001.jpg");
  void* openBefore = m_client->Open(page);
  ASSERT_NE(openBefore, nullptr);

  // Another size and a later time: another version of the file.
  WritePdf("changing.pdf", {FilledPage("0 0 1"), FilledPage("0 1 0")});
  std::filesystem::last_write_time(pdf, std::filesystem::last_write_time(pdf) + std::chrono::seconds(5));
  EXPECT_EQ(CentreColour(ReadPage(pdf, "0001.jpg")), (std::array<int, 3>{0, 0, 15}));
  VfsUrl folder = Folder(pdf);
  std::vector<VfsDirEntry> entries;
  ASSERT_TRUE(m_client->GetDirectory(folder, entries));
  EXPECT_EQ(entries.size(), 2u);

  // A handle opened before the change still reads the page it opened.
  std::vector<uint8_t> old(static_cast<size_t>(m_client->GetLength(openBefore)));
  EXPECT_EQ(m_client->Read(openBefore, old.data(), old.size()), static_cast<int64_t>(old.size()));
  EXPECT_EQ(old, red);
  m_client->Close(openBefore);
}

// Rewrites the PDF with another colour but the same size and time: a cached
// document cannot tell, so the page shows which version is in memory.
void ChangeColourInPlace(const std::string& path, const std::string& colour) {
  const auto time = std::filesystem::last_write_time(path);
  ASSERT_TRUE(WriteBytes(path, MakePdf({FilledPage(colour)})));
  std::filesystem::last_write_time(path, time);
}

TEST_F(PdfFolderTest, ThreeMostRecentlyUsedDocumentsStayLoaded) {
  const std::string first = WritePdf("first.pdf", {FilledPage("1 0 0")});
  ASSERT_EQ(CentreColour(ReadPage(first, "0001.jpg")), (std::array<int, 3>{15, 0, 0}));
  ChangeColourInPlace(first, "0 0 1");
  const std::string others[] = {WritePdf("b.pdf", {FilledPage("0 1 0")}), WritePdf("c.pdf", {FilledPage("0 1 0")}),
                                WritePdf("d.pdf", {FilledPage("0 1 0")})};
  // Two other documents: the first is still cached, and so is its page.
  for (int i = 0; i < 2; ++i) {
    VfsUrl folder = Folder(others[i]);
    ASSERT_TRUE(m_client->DirectoryExists(folder));
  }
  EXPECT_EQ(CentreColour(ReadPage(first, "0001.jpg")), (std::array<int, 3>{15, 0, 0}));
  // Three others push it out: it is loaded again, and its old page goes with it.
  for (const std::string& other : others) {
    VfsUrl folder = Folder(other);
    ASSERT_TRUE(m_client->DirectoryExists(folder));
  }
  EXPECT_EQ(CentreColour(ReadPage(first, "0001.jpg")), (std::array<int, 3>{0, 0, 15}));
}

// A page that poppler complains about each time it draws it: its drawing
// ends in an unknown operator named after the page, so the complaints about
// that operator count the page's renders. A strip, quick to draw.
TestPage CountedPage(int number) {
  return TestPage{300, 20, "", "0 0 1 rg 0 0 300 20 re f drawn" + std::to_string(number)};
}

size_t RendersOf(const mivu::host::LogCapture& log, int number) {
  const std::string complaint = "Unknown operator 'drawn" + std::to_string(number) + "'";
  const std::vector<mivu::host::LogLine> lines = log.Lines();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const mivu::host::LogLine& line) {
    return line.text.find(complaint) != std::string::npos;
  }));
}

// The host asks a page file's status (its size) before it opens and reads
// it: the page renders once for all of that, and only the page asked for.
TEST_F(PdfFolderTest, StatThenOpenAndReadsRenderThePageOnce) {
  const std::string pdf = WritePdf("counted.pdf", {CountedPage(1), CountedPage(2)});
  VfsUrl page = Page(pdf, "0001.jpg");
  STAT_STRUCTURE status{};
  ASSERT_EQ(m_client->Stat(page, status), 0);
  EXPECT_EQ(RendersOf(m_host->Log(), 1), 1u);
  const std::vector<uint8_t> bytes = ReadPage(pdf, "0001.jpg");
  EXPECT_EQ(bytes.size(), status.size);
  EXPECT_EQ(ReadPage(pdf, "0001.jpg"), bytes);
  EXPECT_EQ(RendersOf(m_host->Log(), 1), 1u);
  EXPECT_EQ(RendersOf(m_host->Log(), 2), 0u);
}

// Eight pages stay rendered; a ninth pushes out the one used longest ago,
// which a use moves to the front.
TEST_F(PdfFolderTest, ANinthPagePushesOutTheLeastRecentlyUsedOne) {
  std::vector<TestPage> pages;
  for (int number = 1; number <= 9; ++number) {
    pages.push_back(CountedPage(number));
  }
  const std::string pdf = WritePdf("nine.pdf", pages);
  const auto read = [&](int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.jpg", number);
    EXPECT_FALSE(ReadPage(pdf, name).empty()) << name;
  };
  for (int number = 1; number <= 8; ++number) {
    read(number);
  }
  read(1);
  read(9);
  for (int number : {1, 3, 4, 5, 6, 7, 8, 9}) {
    read(number);
    EXPECT_EQ(RendersOf(m_host->Log(), number), 1u) << "page " << number << " stayed cached";
  }
  read(2);
  EXPECT_EQ(RendersOf(m_host->Log(), 2), 2u) << "page 2 was pushed out and rendered again";
}

TEST_F(PdfFolderTest, ListingAndExistenceTestsNeverRender) {
  // Page 1 has a crop box without area: it fails whenever it is rendered.
  const std::string pdf = WritePdf("unrenderable.pdf", {TestPage{612, 792, "10 10 10 10", ""}, ColourBandsPage()});
  VfsUrl folder = Folder(pdf);
  VfsUrl first = Page(pdf, "0001.jpg");
  std::vector<VfsDirEntry> entries;
  EXPECT_TRUE(m_client->GetDirectory(folder, entries));
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_TRUE(m_client->Exists(first));
  EXPECT_TRUE(m_client->DirectoryExists(folder));
  STAT_STRUCTURE folderStatus{};
  EXPECT_EQ(m_client->Stat(folder, folderStatus), 0);
  EXPECT_EQ(ErrorsWith("did not render"), 0u);

  STAT_STRUCTURE status{};
  EXPECT_EQ(m_client->Stat(first, status), -1);
  EXPECT_NE(status.modification_time, 0) << "the times are written before the page is checked";
  EXPECT_EQ(m_client->Open(first), nullptr);
  EXPECT_EQ(ErrorsWith("Page 1 of \"" + pdf + "\" did not render"), 2u);
  EXPECT_FALSE(ReadPage(pdf, "0002.jpg").empty());
}

TEST_F(PdfFolderTest, UnusableFilesAreRefusedWithALogLine) {
  const std::string junk = m_folder.Path("junk.pdf");
  ASSERT_TRUE(WriteBytes(junk, "This is a text file, not a PDF.\n"));
  const std::string empty = m_folder.Path("empty.pdf");
  ASSERT_TRUE(WriteBytes(empty, ""));
  const std::string plain = WritePdf("plain.pdf", {ColourBandsPage()});
  ASSERT_TRUE(RunCommand("qpdf --encrypt secret owner 256 -- " + plain + " " + m_folder.Path("locked.pdf")));
  ASSERT_TRUE(RunCommand("qpdf --encrypt '' owner 256 -- " + plain + " " + m_folder.Path("open.pdf")));
  const std::string missing = m_folder.Path("missing.pdf");
  const std::string huge = m_folder.Path("huge.pdf");
  ASSERT_TRUE(WriteBytes(huge, ""));
  std::filesystem::resize_file(huge, 268435457);
  const std::string folderPdf = m_folder.Path("folder.pdf");
  std::filesystem::create_directory(folderPdf);
  const std::string fifo = m_folder.Path("fifo.pdf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string loop = m_folder.Path("loop.pdf");
  std::filesystem::create_symlink(loop, loop);
  // An endless device of the folder's own, with the machine's zero device's numbers.
  const std::string zero = m_folder.Path("zero.pdf");
  const std::string noDevice = mivu::test_files::MakeCharacterDevice(zero, 1, 5);

  struct Case {
    std::string path;
    std::string message;
  };
  std::vector<Case> cases = {
      {junk, "\"" + junk + "\": not a readable PDF"},
      {empty, "Refusing \"" + empty + "\", size 0 bytes"},
      {m_folder.Path("locked.pdf"), "\"" + m_folder.Path("locked.pdf") + "\": password protected"},
      {missing, "Failed to open \"" + missing + "\": No such file or directory"},
      {folderPdf, "Failed to open \"" + folderPdf + "\": is a folder"},
      {fifo, "Failed to open \"" + fifo + "\": is not a regular file"},
      {loop, "Failed to open \"" + loop + "\": Too many levels of symbolic links"},
      {huge, "Refusing \"" + huge + "\", size 268435457 bytes"},
  };
  if (noDevice.empty()) {
    cases.push_back({zero, "Failed to open \"" + zero + "\": is not a regular file"});
  }
  for (const auto& test : cases) {
    VfsUrl folder = Folder(test.path);
    std::vector<VfsDirEntry> entries;
    EXPECT_FALSE(m_client->GetDirectory(folder, entries)) << test.path;
    EXPECT_FALSE(m_client->DirectoryExists(folder)) << test.path;
    VfsUrl page = Page(test.path, "0001.jpg");
    EXPECT_EQ(m_client->Open(page), nullptr);
    EXPECT_GE(ErrorsWith(test.message), 3u) << test.message;
  }
  VfsUrl open = Folder(m_folder.Path("open.pdf"));
  EXPECT_TRUE(m_client->DirectoryExists(open)) << "an empty user password opens";
  EXPECT_FALSE(ReadPage(m_folder.Path("open.pdf"), "0001.jpg").empty());
  if (!noDevice.empty()) {
    GTEST_SKIP() << "the other files passed; no endless device: " << noDevice;
  }
}

TEST_F(PdfFolderTest, LoggedPathsHideALogin) {
  const std::string folder = m_folder.Path("smb:/alice:secret@nas");
  std::filesystem::create_directories(folder);
  const std::string path = m_folder.Path("smb://alice:secret@nas/broken.pdf");
  ASSERT_TRUE(WriteBytes(path, "not a pdf"));
  VfsUrl url = Folder(path);
  EXPECT_FALSE(m_client->DirectoryExists(url));
  EXPECT_EQ(ErrorsWith("smb://nas/broken.pdf\": not a readable PDF"), 1u);
  EXPECT_EQ(ErrorsWith("secret"), 0u);
}

}  // namespace
}  // namespace pdfpages::testing
