// The PDF as a folder of page files, as the host sees it through the
// add-on's call table.

#include <sys/stat.h>

#include <cstring>
#include <thread>

#include "PdfFolderFixture.h"

namespace pdfpages::testing {
namespace {

using mivu::host::VfsDirEntry;
using mivu::host::VfsUrl;

std::vector<TestPage> ThreePages() {
  return {ColourBandsPage(), TestPage{612, 792, "", "0 g 100 100 200 200 re f"},
          TestPage{842, 595, "", "0.5 g 0 0 400 300 re f"}};
}

time_t ModificationTime(const std::string& path) {
  struct stat local {};
  ::stat(path.c_str(), &local);
  return local.st_mtime;
}

TEST_F(PdfFolderTest, ListsOneEntryPerPageInOrder) {
  const std::string pdf = WritePdf("three.pdf", ThreePages());
  VfsUrl folder = Folder(pdf);
  std::vector<VfsDirEntry> entries;
  ASSERT_TRUE(m_client->GetDirectory(folder, entries));
  ASSERT_EQ(entries.size(), 3u);
  const char* names[] = {"0001.jpg", "0002.jpg", "0003.jpg"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].label, names[i]);
    EXPECT_EQ(entries[i].path, folder.Url() + names[i]);
    EXPECT_EQ(entries[i].title, "");
    EXPECT_FALSE(entries[i].folder);
    EXPECT_EQ(entries[i].size, -1);
    EXPECT_EQ(entries[i].date, ModificationTime(pdf));
    EXPECT_TRUE(entries[i].properties.empty());
  }
  // A folder URL without its closing '/' gets one between it and the names.
  VfsUrl bare(folder.Url().substr(0, folder.Url().size() - 1), folder.Hostname(), "");
  ASSERT_TRUE(m_client->GetDirectory(bare, entries));
  EXPECT_EQ(entries[0].path, folder.Url() + "0001.jpg");
}

TEST_F(PdfFolderTest, PageNamesAndFolderAnswerTheExistenceTests) {
  const std::string pdf = WritePdf("three.pdf", ThreePages());
  const struct {
    std::string name;
    bool exists;
  } cases[] = {{"0001.jpg", true},  {"0003.jpg", true},  {"0004.jpg", false}, {"0000.jpg", false},
               {"1.jpg", false},    {"00001.jpg", false}, {"0001.JPG", false}, {"0001.jpeg", false},
               {"0001.jpg.x", false}, {"", false}};
  for (const auto& test : cases) {
    VfsUrl url = Page(pdf, test.name);
    EXPECT_EQ(m_client->Exists(url), test.exists) << "'" << test.name << "'";
    void* file = m_client->Open(url);
    EXPECT_EQ(file != nullptr, test.exists) << "'" << test.name << "'";
    m_client->Close(file);
    STAT_STRUCTURE status{};
    EXPECT_EQ(m_client->Stat(url, status), test.name.empty() ? 0 : test.exists ? 0 : -1) << test.name;
  }
  VfsUrl folder = Folder(pdf);
  EXPECT_TRUE(m_client->DirectoryExists(folder));
  VfsUrl page = Page(pdf, "0001.jpg");
  EXPECT_FALSE(m_client->DirectoryExists(page));
  std::vector<VfsDirEntry> entries;
  EXPECT_FALSE(m_client->GetDirectory(page, entries));
  EXPECT_EQ(ErrorsWith(""), 0u) << "a page number beyond the count is not an error";
}

TEST_F(PdfFolderTest, StatOfFolderAndPage) {
  const std::string pdf = WritePdf("three.pdf", ThreePages());
  struct stat local {};
  ASSERT_EQ(::stat(pdf.c_str(), &local), 0);

  VfsUrl folder = Folder(pdf);
  STAT_STRUCTURE status{};
  ASSERT_EQ(m_client->Stat(folder, status), 0);
  EXPECT_TRUE(status.is_directory);
  EXPECT_FALSE(status.is_regular);
  EXPECT_EQ(status.size, 0u);
  EXPECT_EQ(status.modification_time, local.st_mtime);
  EXPECT_EQ(status.access_time, local.st_atime);

  VfsUrl page = Page(pdf, "0002.jpg");
  STAT_STRUCTURE pageStatus{};
  ASSERT_EQ(m_client->Stat(page, pageStatus), 0);
  EXPECT_TRUE(pageStatus.is_regular);
  EXPECT_FALSE(pageStatus.is_directory);
  EXPECT_EQ(pageStatus.size, ReadPage(pdf, "0002.jpg").size());
  EXPECT_EQ(pageStatus.modification_time, local.st_mtime);

  VfsUrl missing = Folder(m_folder.Path("missing.pdf"));
  STAT_STRUCTURE untouched{};
  untouched.size = 99;
  EXPECT_EQ(m_client->Stat(missing, untouched), -1);
  EXPECT_EQ(untouched.size, 99u);
}

TEST_F(PdfFolderTest, ReadSeekAndCloseOnAPageHandle) {
  const std::string pdf = WritePdf("one.pdf", {ColourBandsPage()});
  const std::vector<uint8_t> whole = ReadPage(pdf, "0001.jpg");
  ASSERT_GT(whole.size(), 100u);
  const auto size = static_cast<int64_t>(whole.size());
  VfsUrl url = Page(pdf, "0001.jpg");
  void* file = m_client->Open(url);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(m_client->GetLength(file), size);
  EXPECT_EQ(m_client->GetPosition(file), 0);

  EXPECT_EQ(m_client->Seek(file, 0, SEEK_END), size);
  EXPECT_EQ(m_client->Seek(file, -10, SEEK_CUR), size - 10);
  uint8_t buffer[64];
  EXPECT_EQ(m_client->Read(file, buffer, sizeof buffer), 10);
  EXPECT_EQ(std::memcmp(buffer, whole.data() + size - 10, 10), 0);
  EXPECT_EQ(m_client->Read(file, buffer, sizeof buffer), 0);

  const struct {
    int64_t offset;
    int whence;
    int64_t result;
  } seeks[] = {{-1, SEEK_SET, -1},
               {size + 1, SEEK_SET, -1},
               {1, SEEK_END, -1},
               {INT64_MAX, SEEK_END, -1},
               {INT64_MIN, SEEK_CUR, -1},
               {5, 3, 5},
               {INT64_MAX, SEEK_CUR, -1},
               {-5, SEEK_END, size - 5}};
  for (const auto& seek : seeks) {
    const int64_t before = m_client->GetPosition(file);
    const int64_t result = m_client->Seek(file, seek.offset, seek.whence);
    EXPECT_EQ(result, seek.result) << seek.offset << " whence " << seek.whence;
    EXPECT_EQ(m_client->GetPosition(file), result < 0 ? before : result);
  }
  EXPECT_EQ(m_client->Read(file, buffer, UINT64_MAX), 5);
  EXPECT_TRUE(m_client->Close(file));

  EXPECT_EQ(m_client->Read(nullptr, buffer, 1), -1);
  EXPECT_EQ(m_client->Seek(nullptr, 0, SEEK_SET), -1);
  EXPECT_EQ(m_client->GetLength(nullptr), -1);
  EXPECT_EQ(m_client->GetPosition(nullptr), -1);
  EXPECT_TRUE(m_client->Close(nullptr));
}

// The host copies many pages through one buffer: a smaller page read after
// a larger one must come out exactly, with nothing of the larger one left.
TEST_F(PdfFolderTest, PagesReadIntoOneBufferComeOutExactly) {
  const std::string pdf = WritePdf("two.pdf", {TestPage{612, 792, "", ""}, ColourBandsPage()});
  const std::vector<uint8_t> large = ReadPage(pdf, "0001.jpg");
  const std::vector<uint8_t> small = ReadPage(pdf, "0002.jpg");
  ASSERT_GT(large.size(), small.size());
  std::vector<uint8_t> buffer;
  for (const auto& [name, expected] : {std::pair{"0001.jpg", large}, std::pair{"0002.jpg", small},
                                       std::pair{"0001.jpg", large}}) {
    VfsUrl url = Page(pdf, name);
    ASSERT_TRUE(m_client->ReadFile(url, buffer)) << name;
    EXPECT_EQ(buffer, expected) << name;
  }
}

TEST_F(PdfFolderTest, NothingInTheFolderCanBeChanged) {
  const std::string pdf = WritePdf("one.pdf", {ColourBandsPage()});
  VfsUrl page = Page(pdf, "0001.jpg");
  VfsUrl other = Page(pdf, "0002.jpg");
  const auto& table = m_client->Table();
  const auto* kind = m_client->KindRecord();
  const uint8_t byte = 0;
  EXPECT_EQ(table.open_for_write(kind, page.Record(), true), nullptr);
  void* file = m_client->Open(page);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(table.write(kind, file, &byte, 1), -1);
  EXPECT_EQ(table.truncate(kind, file, 0), -1);
  EXPECT_EQ(table.get_chunk_size(kind, file), 1);
  EXPECT_FALSE(table.io_control_get_seek_possible(kind, file));
  m_client->Close(file);
  EXPECT_FALSE(table.delete_it(kind, page.Record()));
  EXPECT_FALSE(table.rename(kind, page.Record(), other.Record()));
  EXPECT_FALSE(table.remove_directory(kind, Folder(pdf).Record()));
  EXPECT_FALSE(table.create_directory(kind, Folder(pdf).Record()));
  VFSDirEntry* entries = nullptr;
  int count = 0;
  char root[1024] = "";
  EXPECT_FALSE(table.contains_files(kind, Folder(pdf).Record(), &entries, &count, root));
  EXPECT_EQ(ReadPage(pdf, "0001.jpg").size() > 0, true) << "the PDF is unchanged";
}

TEST_F(PdfFolderTest, PathsArePercentDecodedAndAZeroByteIsRefused) {
  const std::string pdf = WritePdf("a b+c%.pdf", {ColourBandsPage()});
  VfsUrl folder = Folder(pdf);
  EXPECT_NE(folder.Hostname().find("%20"), std::string::npos);
  EXPECT_TRUE(m_client->DirectoryExists(folder));

  // "%00" would make the host open the shorter path "<folder>/a b+c%.pdf".
  const std::string encoded = mivu::host::PercentEncode(pdf) + "%00.txt";
  VfsUrl truncating("pdf://" + encoded + "/", encoded, "");
  EXPECT_FALSE(m_client->DirectoryExists(truncating));
  VfsUrl page("pdf://" + encoded + "/0001.jpg", encoded, "0001.jpg");
  EXPECT_EQ(m_client->Open(page), nullptr);
  EXPECT_EQ(ErrorsWith("zero byte"), 2u);
}

TEST_F(PdfFolderTest, ConcurrentReadsOfOneDocumentGiveTheSameBytes) {
  std::vector<TestPage> pages;
  for (int i = 0; i < 5; ++i) {
    pages.push_back(TestPage{400.0 + 50 * i, 500, "", "0 0 1 rg 10 10 " + std::to_string(50 * (i + 1)) + " 80 re f"});
  }
  const std::string pdf = WritePdf("five.pdf", pages);
  std::vector<std::vector<uint8_t>> expected;
  for (int i = 1; i <= 5; ++i) {
    expected.push_back(ReadPage(pdf, "000" + std::to_string(i) + ".jpg"));
    ASSERT_FALSE(expected.back().empty());
  }
  // A fresh document in a second file: the threads race to load and render it.
  const std::string copy = WritePdf("five-copy.pdf", pages);
  std::vector<std::thread> threads;
  std::vector<int> mismatches(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= 5; ++i) {
          const int page = (i + t) % 5 + 1;
          if (ReadPage(copy, "000" + std::to_string(page) + ".jpg") != expected[page - 1]) {
            ++mismatches[t];
          }
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  }
}

TEST_F(PdfFolderTest, InstancesOfOtherKindsAreRefused) {
  for (const uint32_t type : {102u, 107u, 111u}) {
    ADDON_STATUS status = ADDON_STATUS_SUCCESS;
    EXPECT_FALSE(m_addon->CreateInstance(type, "other", status)) << type;
    EXPECT_EQ(status, ADDON_STATUS_UNSUPPORTED) << type;
  }
  EXPECT_EQ(m_addon->SetSetting("anything", std::string("x")), ADDON_STATUS_UNHANDLED);
}

TEST_F(PdfFolderTest, TypeVersions) {
  EXPECT_EQ(m_addon->TypeVersion(110), "3.0.1");
  EXPECT_EQ(m_addon->TypeVersion(111), "0.0.0");
  EXPECT_EQ(m_addon->TypeVersion(3), "1.0.6");
  EXPECT_EQ(m_addon->TypeVersion(0), "2.0.4");
  EXPECT_EQ(m_addon->TypeMinVersion(110), "3.0.1");
  EXPECT_TRUE(m_addon->VersionsAccepted());
}

}  // namespace
}  // namespace pdfpages::testing
