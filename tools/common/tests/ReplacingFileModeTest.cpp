// A replaced file keeps its permission bits and, where the process may set
// them, its owner and group; a new file gets the umask's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ReplacingFile.h"
#include "TestFiles.h"
#include "ToolFileTest.h"

namespace {

using mivu::tools::testing::ToolFileTest;

class ReplacingFileModeTest : public ToolFileTest {
 protected:
  static struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
  }
};

TEST_F(ReplacingFileModeTest, AReplacedFileKeepsItsPermissionBits) {
  struct Case {
    mode_t mode;
    bool throughLink;
  };
  const Case cases[] = {{0600, false}, {0640, false}, {0755, false}, {0444, false}, {02750, false}, {0600, true}};
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.throughLink ? " through a link" : ""));
    const std::string folder = Folder(std::to_string(++number));
    const std::string file = folder + "/save";
    WriteText(file, "old");
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    // As the system set them: an ordinary user's chmod drops the set-group-ID
    // bit of a file whose group is not theirs.
    const mode_t before = StatusOf(file).st_mode & 07777;
    const std::string out = c.throughLink ? folder + "/out" : file;
    if (c.throughLink) {
      std::filesystem::create_symlink("save", out);
    }
    std::string error;
    ASSERT_TRUE(mivu::tools::WriteWholeFile(out, "new", 3, error)) << error;
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(StatusOf(file).st_mode & 07777, before);
  }
}

// The set-user-ID and set-group-ID bits stay too, as the system lets an
// ordinary user keep them on a file of their own and group (root's writes
// clear no bit, so the case runs as such a user).
TEST_F(ReplacingFileModeTest, AReplacedFileKeepsItsSetIdBits) {
  const std::string folder = Folder("set-id");
  mivu::test_files::LetEveryoneThrough(folder_);
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  struct Case {
    mode_t before;
    mivu::tools::FileAccess access;
  };
  const Case cases[] = {{04755, mivu::tools::FileAccess::kShared},
                        {02755, mivu::tools::FileAccess::kShared},
                        {06750, mivu::tools::FileAccess::kOwnerOnly}};
  const mivu::test_files::UnprivilegedRun run = mivu::test_files::RunWithoutRoot([&] {
    std::string modes;
    int number = 0;
    for (const Case& c : cases) {
      const std::string file = folder + "/program-" + std::to_string(++number);
      WriteText(file, "old");
      std::string error;
      if (chmod(file.c_str(), c.before) != 0 || !mivu::tools::WriteWholeFile(file, "new", 3, error, c.access)) {
        return "cannot write " + file + ": " + error;
      }
      char mode[16];
      std::snprintf(mode, sizeof(mode), "%04o ", static_cast<unsigned>(StatusOf(file).st_mode & 07777));
      modes += mode;
    }
    return modes;
  });
  if (!run.skipReason.empty()) {
    GTEST_SKIP() << run.skipReason;
  }
  EXPECT_EQ(run.result, "4755 2755 6700 ");
}

// A file that may hold a secret is its owner's alone, new or replaced; a
// replaced one keeps its owner's bits.
TEST_F(ReplacingFileModeTest, ANewFileFollowsTheUmaskAndAnOwnersFileLosesOthersBits) {
  const mode_t umaskBefore = umask(022);
  struct Case {
    const char* name;
    mode_t before;  // 0: no file yet
    mivu::tools::FileAccess access;
    mode_t after;
  };
  const Case cases[] = {
      {"shared", 0, mivu::tools::FileAccess::kShared, 0644},
      {"private", 0, mivu::tools::FileAccess::kOwnerOnly, 0600},
      {"readable", 0644, mivu::tools::FileAccess::kOwnerOnly, 0600},
      {"read-only", 0444, mivu::tools::FileAccess::kOwnerOnly, 0400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder_ + "/" + c.name;
    if (c.before != 0) {
      WriteText(file, "old");
      ASSERT_EQ(chmod(file.c_str(), c.before), 0);
    }
    std::string error;
    EXPECT_TRUE(mivu::tools::WriteWholeFile(file, "x", 1, error, c.access)) << error;
    EXPECT_EQ(StatusOf(file).st_mode & 07777, c.after);
  }
  umask(umaskBefore);
}

TEST_F(ReplacingFileModeTest, AReplacedFileKeepsItsOwnerAndGroupWhereTheProcessMaySetThem) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root may give a file to another user";
  }
  const std::string file = folder_ + "/save";
  WriteText(file, "old");
  ASSERT_EQ(chown(file.c_str(), 12345, 23456), 0);
  ASSERT_EQ(chmod(file.c_str(), 02640), 0);
  std::string error;
  ASSERT_TRUE(mivu::tools::WriteWholeFile(file, "new", 3, error)) << error;
  const struct stat status = StatusOf(file);
  EXPECT_EQ(status.st_uid, 12345u);
  EXPECT_EQ(status.st_gid, 23456u);
  EXPECT_EQ(status.st_mode & 07777, 02640u) << "the change of owner clears no bit";
}

}  // namespace
