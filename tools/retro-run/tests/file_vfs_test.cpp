/*
 * Tests the tables of file functions offered for versions 1 to 3 of the libretro file system
 * interface, using real files in temporary directories. Failures have to come back as return
 * values, since a core calls these functions through plain pointers: null where a handle is
 * expected, 0 from stat, -1 from the other calls tried here.
 */
#include "file_vfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>

#include "run_helpers.h"

namespace retrorun {
namespace {

TEST(FileVfs, TablesHoldOnlyTheirVersionsMembers) {
  // Versions just outside 1 to 3 get no table, which also covers 0, the value of --vfs none.
  EXPECT_EQ(FileVfsInterface(0), nullptr);
  EXPECT_EQ(FileVfsInterface(4), nullptr);
  const retro_vfs_interface* one = FileVfsInterface(1);
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one->rename, nullptr);
  // A member of a later version stays null, so a core that calls beyond its version is noticed.
  EXPECT_EQ(one->truncate, nullptr);
  const retro_vfs_interface* two = FileVfsInterface(2);
  EXPECT_NE(two->truncate, nullptr);
  EXPECT_EQ(two->stat, nullptr);
  const retro_vfs_interface* three = FileVfsInterface(3);
  EXPECT_NE(three->closedir, nullptr);
}

TEST(FileVfs, FailuresAreReportedNotFatal) {
  const retro_vfs_interface& vfs = *FileVfsInterface(3);
  const std::string directory = MakeTempDirectory("vfs-failures");
  const std::string missing = directory + "/missing";
  EXPECT_EQ(vfs.open(missing.c_str(), RETRO_VFS_FILE_ACCESS_READ, 0), nullptr);
  // Updating an existing file must not create a missing one.
  EXPECT_EQ(vfs.open(missing.c_str(), RETRO_VFS_FILE_ACCESS_READ_WRITE | RETRO_VFS_FILE_ACCESS_UPDATE_EXISTING, 0),
            nullptr);
  EXPECT_EQ(vfs.open(missing.c_str(), 0, 0), nullptr) << "no access mode";
  EXPECT_EQ(vfs.open("", RETRO_VFS_FILE_ACCESS_WRITE, 0), nullptr);
  EXPECT_EQ(vfs.remove(missing.c_str()), -1);
  EXPECT_EQ(vfs.rename(missing.c_str(), (missing + "2").c_str()), -1);
  // stat returns a set of flags, so 0 means that nothing valid was found; the size pointer may be
  // null.
  EXPECT_EQ(vfs.stat(missing.c_str(), nullptr), 0);
  EXPECT_EQ(vfs.opendir(missing.c_str(), true), nullptr);
  // mkdir makes one level only and fails when the parent is missing.
  EXPECT_EQ(vfs.mkdir((missing + "/deeper").c_str()), -1);
  // What is no regular file is refused at once: a FIFO without a writer
  // would block the open for good.
  const std::string fifo = directory + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(vfs.open(fifo.c_str(), RETRO_VFS_FILE_ACCESS_READ, 0), nullptr);
  EXPECT_EQ(vfs.open(directory.c_str(), RETRO_VFS_FILE_ACCESS_READ, 0), nullptr);

  retro_vfs_file_handle* file = vfs.open((directory + "/f").c_str(), RETRO_VFS_FILE_ACCESS_WRITE, 0);
  ASSERT_NE(file, nullptr);
  char byte;
  EXPECT_EQ(vfs.read(file, &byte, 1), -1) << "the file is open for writing only";
  // 7 is none of the three seek positions.
  EXPECT_EQ(vfs.seek(file, 0, 7), -1);
  EXPECT_EQ(vfs.seek(file, -1, RETRO_VFS_SEEK_POSITION_START), -1);
  EXPECT_EQ(vfs.truncate(file, -1), -1);
  // The refused calls above must leave the handle usable, so closing it still succeeds.
  EXPECT_EQ(vfs.close(file), 0);
}

TEST(FileVfs, ListingSkipsHiddenEntriesUnlessAsked) {
  const retro_vfs_interface& vfs = *FileVfsInterface(3);
  const std::string directory = MakeTempDirectory("vfs-listing");
  std::ofstream(directory + "/.hidden") << "x";
  std::ofstream(directory + "/shown") << "x";
  for (bool include_hidden : {false, true}) {
    retro_vfs_dir_handle* listing = vfs.opendir(directory.c_str(), include_hidden);
    ASSERT_NE(listing, nullptr);
    // A set, because directory order is unspecified. The exact comparison also proves that "." and
    // ".." are not listed, even when hidden entries are asked for.
    std::set<std::string> names;
    while (vfs.readdir(listing)) names.insert(vfs.dirent_get_name(listing));
    EXPECT_EQ(vfs.closedir(listing), 0);
    const std::set<std::string> expected =
        include_hidden ? std::set<std::string>{".hidden", "shown"} : std::set<std::string>{"shown"};
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace retrorun
