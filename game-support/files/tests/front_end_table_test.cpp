// File streams against a front end's table of file callbacks: taken from
// interface version 2 on, the built-in files otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_front_end.h"
#include "files/file_path_stat.h"
#include "files/file_stream.h"
#include "temp_dir.h"
#include "variant.h"

namespace {

using Calls = std::vector<std::string>;

TEST(FrontEndTable, TakenFromVersionTwoOn) {
  struct Case {
    int version;  // 0: the front end offers no table
    bool taken;
  };
  // Versions 0 and 1 must end up on disk with no call recorded; versions 2 and 3 must end up in
  // the fake's files with nothing on disk.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    TempDir dir;
    // For version 0 the fake is built only so that its records can be checked; null is passed to
    // the init call instead of its info.
    FakeFrontEnd front_end(c.version > 0 ? static_cast<unsigned>(c.version) : 1);
    filestream_vfs_init(c.version > 0 ? front_end.info() : nullptr);
    // A real temporary folder, because the built-in files must be able to create this path in the
    // cases where the table is not taken.
    const std::string path = dir.File("save.srm");
    file_stream* stream = filestream_open(path.c_str(), RETRO_VFS_FILE_ACCESS_WRITE, 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(filestream_write(stream, "abc", 3), 3);
    EXPECT_EQ(filestream_close(stream), 0);
    EXPECT_EQ(front_end.calls.empty(), !c.taken) << c.version;
    EXPECT_EQ(front_end.files.count(path), c.taken ? 1u : 0u) << c.version;
    // Read gives an empty string for a file that does not exist, which is the expected state when
    // the front end took the write.
    EXPECT_EQ(dir.Read("save.srm"), c.taken ? "" : "abc") << c.version;
  }
}

TEST(FrontEndTable, EveryOperationGoesToTheFrontEnd) {
  FakeFrontEnd front_end(2);
  filestream_vfs_init(front_end.info());
  // The path need not exist on disk, since the fake keeps its files in memory under the full path.
  file_stream* stream = filestream_open("/vfs/a", RETRO_VFS_FILE_ACCESS_READ_WRITE, 0);
  ASSERT_NE(stream, nullptr);
  filestream_write(stream, "hello", 5);
  filestream_flush(stream);
  filestream_seek(stream, 1, RETRO_VFS_SEEK_POSITION_START);
  char two[2];
  filestream_read(stream, two, 2);
  filestream_tell(stream);
  filestream_get_size(stream);
  filestream_truncate(stream, 4);
  EXPECT_STREQ(filestream_get_path(stream), "/vfs/a");
  filestream_close(stream);
  filestream_rename("/vfs/a", "/vfs/b");
  filestream_delete("/vfs/b");
  // The whole list is compared, so an extra, missing or reordered call fails. In "open /vfs/a 3 0"
  // the 3 is read (1) plus write (2) and the 0 is the hints; "seek 1 0" is offset 1 from the
  // start.
  EXPECT_EQ(front_end.calls, (Calls{"open /vfs/a 3 0", "write 5", "flush", "seek 1 0", "read 2", "tell", "size",
                                    "truncate 4", "get_path", "close", "rename /vfs/a /vfs/b", "remove /vfs/b"}));
  // The rename moved the only file to /vfs/b and the delete removed it there.
  EXPECT_TRUE(front_end.files.empty());
}

TEST(FrontEndTable, SaveFileRoadOfThePuzzleCore) {
  FakeFrontEnd front_end(3);
  filestream_vfs_init(front_end.info());
  front_end.files["/save/Tilefuse.srm"] = std::string(688, 'r');

  file_stream* in = filestream_open("/save/Tilefuse.srm", RETRO_VFS_FILE_ACCESS_READ, 0);
  ASSERT_NE(in, nullptr);
  // The size is found by seeking to the end and asking for the position, so the front end sees
  // "seek 0 2" and "tell" but no "size". The seek back to 0 is needed before reading, or the read
  // would start at the end.
  filestream_seek(in, 0, RETRO_VFS_SEEK_POSITION_END);
  EXPECT_EQ(filestream_tell(in), 688);
  filestream_seek(in, 0, RETRO_VFS_SEEK_POSITION_START);
  std::string record(688, '\0');
  EXPECT_EQ(filestream_read(in, record.data(), 688), 688);
  EXPECT_EQ(filestream_close(in), 0);

  file_stream* out = filestream_open("/save/Tilefuse.srm", RETRO_VFS_FILE_ACCESS_WRITE, 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(filestream_write(out, std::string(688, 'w').data(), 688), 688);
  EXPECT_EQ(filestream_close(out), 0);

  // The modes differ between the two opens: 1 reads the old record, 2 writes and truncates, so the
  // 688 new bytes replace the old ones.
  EXPECT_EQ(front_end.calls,
            (Calls{"open /save/Tilefuse.srm 1 0", "seek 0 2", "tell", "seek 0 0", "read 688", "close",
                   "open /save/Tilefuse.srm 2 0", "write 688", "close"}));
  EXPECT_EQ(front_end.files["/save/Tilefuse.srm"], std::string(688, 'w'));
}

TEST(FrontEndTable, FailedCloseStillFreesTheStream) {
  FakeFrontEnd front_end(2);
  filestream_vfs_init(front_end.info());
  // Set after the init call and before the streams are opened; it makes both closes below fail.
  front_end.fail_close = true;
  file_stream* stream = filestream_open("/vfs/x", RETRO_VFS_FILE_ACCESS_WRITE, 0);
  ASSERT_NE(stream, nullptr);
  // The sanitizer build reports the record if it leaks.
  EXPECT_EQ(filestream_close(stream), -1);
  // The open and the write go through, yet the result is false: a failed close counts as a failed
  // write.
  EXPECT_FALSE(filestream_write_file("/vfs/y", "y", 1));
  EXPECT_EQ(front_end.calls, (Calls{"open /vfs/x 2 0", "close", "open /vfs/y 2 0", "write 1", "close"}));
}

TEST(FrontEndTable, StatAndMkdirOnlyFromVersionThree) {
  // Version 2 has no stat member, so the question goes to the built-in stat, which finds no such
  // path on disk: false, -1 and no recorded calls. Version 3 answers from the fake, with one call
  // for each of the two questions.
  for (unsigned version : {2u, 3u}) {
    FakeFrontEnd front_end(version);
    path_vfs_init(front_end.info());
    front_end.files["/vfs/only-here"] = "12345";
    EXPECT_EQ(path_is_valid("/vfs/only-here"), version == 3) << version;
    EXPECT_EQ(path_get_size("/vfs/only-here"), version == 3 ? 5 : -1) << version;
    EXPECT_EQ(front_end.calls.size(), version == 3 ? 2u : 0u) << version;
  }
}

}  // namespace
