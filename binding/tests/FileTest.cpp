#include <gtest/gtest.h>

#include "FakeHost.h"
#include "mivu/Filesystem.h"

namespace {

using mivu::testing::FakeHost;
using mivu::vfs::CFile;

TEST(GetDirectoryName, FolderPartWithHostOptions) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"a/b/c.txt", "a/b/"},
      {"a/b/c.txt|k=v", "a/b/|k=v"},
      {"c.txt", ""},
      {"/", "/"},
      {"", ""},
      {"C:\\dir\\file.pdf", "C:\\dir\\"},
      {"http://h/p/f.m3u|Referer=http://x/y", "http://h/p/|Referer=http://x/y"},
      {"file|opt=1", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mivu::vfs::GetDirectoryName(c.path), c.folder) << c.path;
  }
}

TEST(OpenFileForWrite, CreatesAMissingFolderAndTriesOnceMore) {
  FakeHost host;
  host.writablePaths = {"/u/data/new/session.json"};
  CFile file;
  EXPECT_TRUE(file.OpenFileForWrite("/u/data/new/session.json", true));
  const std::vector<std::string> expected = {
      "open_file_for_write /u/data/new/session.json", "directory_exists /u/data/new/",
      "create_directory /u/data/new/", "open_file_for_write /u/data/new/session.json"};
  EXPECT_EQ(host.calls, expected);
}

TEST(OpenFileForWrite, FailsWithoutSecondAttemptWhenTheFolderCannotBeMade) {
  FakeHost host;
  host.folderCreationWorks = false;
  host.writablePaths = {"/u/data/new/session.json"};
  CFile file;
  EXPECT_FALSE(file.OpenFileForWrite("/u/data/new/session.json", true));
  const std::vector<std::string> expected = {"open_file_for_write /u/data/new/session.json",
                                             "directory_exists /u/data/new/", "create_directory /u/data/new/"};
  EXPECT_EQ(host.calls, expected);
}

TEST(CFile, ClosedFileAnswersMinusOneWithoutCallingTheHost) {
  FakeHost host;
  CFile file;
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(file.Write(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(file.Seek(0), -1);
  EXPECT_EQ(file.GetLength(), -1);
  file.Close();
  EXPECT_TRUE(host.calls.empty());
}

TEST(CFile, CurlCallsWithoutCreateLogTheMissingHandle) {
  FakeHost host;
  CFile file;
  EXPECT_FALSE(file.CURLAddOption(mivu::vfs::CURLOptionType::Header, "Connection", "close"));
  EXPECT_FALSE(file.CURLOpen(ADDON_READ_NO_CACHE));
  EXPECT_TRUE(host.calls.empty());
  ASSERT_EQ(host.logs.size(), 2u);
  EXPECT_EQ(host.logs[0].first, ADDON_LOG_ERROR);
  EXPECT_EQ(host.logs[0].second, "mivu::vfs::CURLCreate(...) needed to call before!");
}

TEST(CFile, ReadAllTellsAReadErrorFromTheEndOfData) {
  FakeHost host;
  CFile file;
  ASSERT_TRUE(file.OpenFile("/p", 0));
  std::string data;
  host.readResults = {3, 2, 0};
  EXPECT_TRUE(file.ReadAll(data));
  EXPECT_EQ(data, "xxxxx");
  host.readResults = {3, -1};
  EXPECT_FALSE(file.ReadAll(data));
  ASSERT_FALSE(host.logs.empty());
  EXPECT_EQ(host.logs.back().first, ADDON_LOG_ERROR);
}

TEST(CFile, DestructorClosesTheHandle) {
  FakeHost host;
  {
    CFile file;
    ASSERT_TRUE(file.OpenFile("/p", 0));
  }
  EXPECT_EQ(host.calls.back(), "close_file");
}

}  // namespace
