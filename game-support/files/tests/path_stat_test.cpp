// Path tests, directory creation and listing over the built-in stat, mkdir
// and directory functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TestFiles.h"
#include "files/file_path_stat.h"
#include "files/vfs_implementation.h"
#include "temp_dir.h"

namespace {

class PathStat : public ::testing::Test {
 protected:
  // Null selects the built-in functions, whatever table was set before.
  void SetUp() override { path_vfs_init(nullptr); }

  TempDir dir_;
};

TEST_F(PathStat, Tests) {
  dir_.Write("file", "12345");
  const std::string file = dir_.File("file");
  EXPECT_TRUE(path_is_valid(file.c_str()));
  EXPECT_FALSE(path_is_directory(file.c_str()));
  EXPECT_EQ(path_get_size(file.c_str()), 5);
  EXPECT_TRUE(path_is_valid(dir_.path().c_str()));
  EXPECT_TRUE(path_is_directory(dir_.path().c_str()));
  // Empty and null paths are answered as not valid.
  EXPECT_FALSE(path_is_valid(""));
  EXPECT_FALSE(path_is_valid(nullptr));
  EXPECT_FALSE(path_is_valid(dir_.File("missing").c_str()));
  EXPECT_EQ(path_get_size(dir_.File("missing").c_str()), -1);
  // A regular file has the valid bit alone, without the directory or character-special bit.
  EXPECT_EQ(path_stat(file.c_str()), RETRO_VFS_STAT_IS_VALID);
}

// A device of the folder's own, with the numbers of the machine's null
// device.
TEST_F(PathStat, ACharacterDeviceIsSpecial) {
  const std::string device = dir_.File("null");
  // The helper returns an empty string on success and otherwise the reason, which becomes the skip
  // message; creating device nodes usually needs privileges.
  const std::string no_device = mivu::test_files::MakeCharacterDevice(device, 1, 3);
  if (!no_device.empty()) GTEST_SKIP() << no_device;
  EXPECT_TRUE(path_is_character_special(device.c_str()));
  EXPECT_FALSE(path_is_character_special(dir_.path().c_str()));
}

TEST_F(PathStat, MkdirCreatesMissingParents) {
  const std::string nested = dir_.File("a/b/c");
  EXPECT_TRUE(path_mkdir(nested.c_str()));
  EXPECT_TRUE(path_is_directory(nested.c_str()));
  // Repeating the call on an existing directory succeeds, although the function beneath reports -2
  // for it, as checked below.
  EXPECT_TRUE(path_mkdir(nested.c_str()));
  // A trailing slash is accepted, and the missing last part is still created.
  EXPECT_TRUE(path_mkdir((nested + "/d/").c_str()));
  EXPECT_TRUE(path_is_directory((nested + "/d").c_str()));
  dir_.Write("plain", "x");
  // An existing file is no substitute for a directory: it fails as the target and as a parent.
  EXPECT_FALSE(path_mkdir(dir_.File("plain").c_str()));
  EXPECT_FALSE(path_mkdir(dir_.File("plain/sub").c_str()));
  EXPECT_FALSE(path_mkdir(""));
  EXPECT_EQ(retro_vfs_mkdir_impl(nested.c_str()), -2);
  // The built-in mkdir creates one level only, so the missing x/y makes it fail; creating parents
  // is the work of path_mkdir.
  EXPECT_EQ(retro_vfs_mkdir_impl(dir_.File("x/y/z").c_str()), -1);
}

TEST_F(PathStat, ListsADirectory) {
  dir_.Write("file", "x");
  std::filesystem::create_directory(dir_.File("sub"));
  // The link must be listed among the directories: the directory test follows links.
  std::filesystem::create_directory_symlink(dir_.File("sub"), dir_.File("link"));
  retro_vfs_dir_handle* listing = retro_vfs_opendir_impl(dir_.path().c_str(), false);
  ASSERT_NE(listing, nullptr);
  // There is no current entry before the first readdir, nor after the one that returns false.
  EXPECT_EQ(retro_vfs_dirent_get_name_impl(listing), nullptr);
  // Sets, because the order of directory entries is not defined.
  std::set<std::string> directories;
  std::set<std::string> others;
  while (retro_vfs_readdir_impl(listing)) {
    // Copied at once, since the handle owns the name only until the next readdir.
    const std::string name = retro_vfs_dirent_get_name_impl(listing);
    (retro_vfs_dirent_is_dir_impl(listing) ? directories : others).insert(name);
  }
  EXPECT_EQ(retro_vfs_dirent_get_name_impl(listing), nullptr);
  EXPECT_EQ(retro_vfs_closedir_impl(listing), 0);
  // "." and ".." are listed even though hidden entries were not asked for.
  EXPECT_EQ(directories, (std::set<std::string>{".", "..", "sub", "link"}));
  EXPECT_EQ(others, (std::set<std::string>{"file"}));

  EXPECT_EQ(retro_vfs_opendir_impl("", false), nullptr);
  EXPECT_EQ(retro_vfs_opendir_impl(dir_.File("missing").c_str(), false), nullptr);
  EXPECT_EQ(retro_vfs_closedir_impl(nullptr), -1);
}

}  // namespace
