// File streams over the built-in files, on real files in a temporary folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "files/file_stream.h"
#include "files/vfs_implementation.h"
#include "temp_dir.h"
#include "variant.h"

namespace {

// Each test gets a new fixture and so its own folder. The null interface puts the streams on the
// built-in files, whatever an earlier test installed.
class BuiltinFiles : public ::testing::Test {
 protected:
  void SetUp() override { filestream_vfs_init(nullptr); }

  TempDir dir_;
};

// Runs each mode buffered and unbuffered, and checks both whether it opens and what is on disk
// afterwards. Modes 2 and 3 empty an existing file, while 6 and 7 keep it and need it to be there.
TEST_F(BuiltinFiles, OpenModes) {
  struct Case {
    unsigned mode;
    bool exists;
    bool opens;
    // Null means that no file may exist afterwards.
    const char* content_after;  // what the file holds once opened and closed
  };
  const Case cases[] = {
      {1, true, true, "old"},  {1, false, false, nullptr}, {2, false, true, ""},      {2, true, true, ""},
      {3, true, true, ""},     {4, true, false, "old"},    {5, true, false, "old"},   {6, true, true, "old"},
      {6, false, false, nullptr}, {7, true, true, "old"},  {8, true, false, "old"},
  };
  for (unsigned hints : {0u, static_cast<unsigned>(RFILE_HINT_UNBUFFERED)}) {
    for (const Case& c : cases) {
      // Every case gets its own file, such as "mode6n0" for mode 6 on a missing file with no
      // hints, so no case sees what another left.
      const std::string name = "mode" + std::to_string(c.mode) + (c.exists ? "e" : "n") + std::to_string(hints);
      if (c.exists) dir_.Write(name, "old");
      file_stream* stream = filestream_open(dir_.File(name).c_str(), c.mode, hints);
      EXPECT_EQ(stream != nullptr, c.opens) << name;
      if (stream != nullptr) {
        EXPECT_EQ(filestream_close(stream), 0);
      }
      if (c.content_after != nullptr) {
        // Refused modes are compared too: 4, 5 and 8 must leave "old" as it was.
        EXPECT_EQ(dir_.Read(name), c.content_after) << name;
      }
      // A failed open must not leave a new file behind.
      EXPECT_EQ(access(dir_.File(name).c_str(), F_OK) == 0, c.content_after != nullptr) << name;
    }
  }
}

// Only a regular file opens, in every mode, as front ends hand a core only
// regular files: a FIFO with no other end fails at once instead of holding
// the caller, and a device (the folder's own, with the numbers of the
// machine's null device) or a folder fails too and stays as it was.
TEST_F(BuiltinFiles, OnlyARegularFileOpens) {
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = dir_.File("null");
  const std::string no_device = mivu::test_files::MakeCharacterDevice(device, 1, 3);
  std::vector<std::string> paths = {fifo, dir_.path()};
  // An empty string means the device was made; otherwise it holds the reason, and only the FIFO
  // and the folder are tried.
  if (no_device.empty()) paths.push_back(device);
  for (unsigned hints : {0u, static_cast<unsigned>(RFILE_HINT_UNBUFFERED)}) {
    for (const std::string& path : paths) {
      // These cover reading, writing, both, and updating an existing file.
      for (unsigned mode : {1u, 2u, 3u, 6u}) {
        EXPECT_EQ(filestream_open(path.c_str(), mode, hints), nullptr) << path << " mode " << mode;
      }
    }
  }
  // The modes that create or truncate must not have put a regular file in place of the FIFO.
  struct stat status {};
  ASSERT_EQ(stat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // The skip comes this late so that the checks not needing the device have already run.
  if (!no_device.empty()) GTEST_SKIP() << "the FIFO and the folder passed; no device: " << no_device;
  ASSERT_EQ(stat(device.c_str(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// The steps depend on each other, as each starts from the position and content the one before
// left.
TEST_F(BuiltinFiles, WriteSeekReadAndTheRecordedSize) {
  for (unsigned hints : {0u, static_cast<unsigned>(RFILE_HINT_UNBUFFERED)}) {
    const std::string path = dir_.File("data" + std::to_string(hints));
    file_stream* stream = filestream_open(path.c_str(), RETRO_VFS_FILE_ACCESS_READ_WRITE, hints);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(filestream_write(stream, "0123456789", 10), 10);
    // The earlier variant keeps the size measured at open.
    EXPECT_EQ(filestream_get_size(stream), ForVariant<int64_t>(10, 0));
    EXPECT_EQ(filestream_tell(stream), 10);
    // Four back from the end of ten bytes is position 6, so a request for 8 bytes yields the 4
    // that remain.
    EXPECT_EQ(filestream_seek(stream, -4, RETRO_VFS_SEEK_POSITION_END), 0);
    // Zero filling ends the string after the four bytes read.
    char tail[8] = {};
    EXPECT_EQ(filestream_read(stream, tail, 8), 4);
    EXPECT_STREQ(tail, "6789");
    EXPECT_EQ(filestream_seek(stream, 2, RETRO_VFS_SEEK_POSITION_START), 0);
    EXPECT_EQ(filestream_seek(stream, 3, RETRO_VFS_SEEK_POSITION_CURRENT), 0);
    // From 2, three further is position 5, where the digit is '5'.
    EXPECT_EQ(filestream_getc(stream), '5');
    EXPECT_EQ(filestream_truncate(stream, 3), 0);
    EXPECT_EQ(filestream_get_size(stream), ForVariant<int64_t>(3, 0));
    EXPECT_FALSE(filestream_error(stream));
    // A position before the start is refused, and the stream remembers the failure until the
    // rewind clears it.
    EXPECT_EQ(filestream_seek(stream, -1, RETRO_VFS_SEEK_POSITION_START), -1);
    EXPECT_TRUE(filestream_error(stream));
    filestream_rewind(stream);
    EXPECT_FALSE(filestream_error(stream));
    EXPECT_EQ(filestream_close(stream), 0);
    // Read back after the close, the file must hold just the three bytes the truncation kept.
    EXPECT_EQ(dir_.Read("data" + std::to_string(hints)), "012");
  }
}

TEST_F(BuiltinFiles, EndOfFile) {
  dir_.Write("game.srm", std::string(688, 'g'));
  file_stream* stream = filestream_open(dir_.File("game.srm").c_str(), RETRO_VFS_FILE_ACCESS_READ, 0);
  ASSERT_NE(stream, nullptr);
  char record[688];
  EXPECT_EQ(filestream_read(stream, record, sizeof record), 688);
  // Current variant: position equals size. Earlier variant: no short read yet.
  EXPECT_EQ(filestream_eof(stream), ForVariant(-1, 0));
  // Nothing is left to read, so this is the short read after which the earlier variant reports the
  // end.
  EXPECT_EQ(filestream_read(stream, record, 1), 0);
  EXPECT_EQ(filestream_eof(stream), ForVariant(-1, 1));
  // Seeking clears the end state in the earlier variant, even though the position is still the
  // end. The current one compares position and size, so it reports the end again.
  EXPECT_EQ(filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_END), 0);
  EXPECT_EQ(filestream_eof(stream), ForVariant(-1, 0));
  EXPECT_EQ(filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_START), 0);
  EXPECT_EQ(filestream_eof(stream), 0);
  EXPECT_EQ(filestream_close(stream), 0);
}

// Follows a save from writing to loading: the loader seeks to the end, takes the position as the
// size, returns to the start and reads everything.
TEST_F(BuiltinFiles, SaveFileRoadOfThePuzzleCore) {
  const std::string path = dir_.File("Tilefuse.srm");
  const std::string record(688, '\x5A');
  file_stream* out = filestream_open(path.c_str(), RETRO_VFS_FILE_ACCESS_WRITE, 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(filestream_write(out, record.data(), 688), 688);
  // The file is opened again below, so the buffered record has to be on disk by now.
  EXPECT_EQ(filestream_close(out), 0);

  file_stream* in = filestream_open(path.c_str(), RETRO_VFS_FILE_ACCESS_READ, 0);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(filestream_seek(in, 0, RETRO_VFS_SEEK_POSITION_END), 0);
  EXPECT_EQ(filestream_tell(in), 688);
  EXPECT_EQ(filestream_seek(in, 0, RETRO_VFS_SEEK_POSITION_START), 0);
  std::string back(688, '\0');
  EXPECT_EQ(filestream_read(in, back.data(), 688), 688);
  EXPECT_EQ(back, record);
  EXPECT_EQ(filestream_close(in), 0);
}

TEST_F(BuiltinFiles, WholeFilesAndNames) {
  const std::string path = dir_.File("whole.bin");
  // The zero byte inside the data shows that the length decides, not the end of a string.
  EXPECT_TRUE(filestream_write_file(path.c_str(), "abc\0def", 7));
  void* buffer = nullptr;
  int64_t length = 0;
  ASSERT_TRUE(filestream_read_file(path.c_str(), &buffer, &length));
  EXPECT_EQ(length, 7);
  // Comparing eight bytes also covers the terminator that is added after the seven read.
  EXPECT_EQ(std::string(static_cast<char*>(buffer), 8), std::string("abc\0def\0", 8));
  free(buffer);

  EXPECT_TRUE(filestream_exists(path.c_str()));
  EXPECT_FALSE(filestream_exists(""));
  EXPECT_FALSE(filestream_exists(nullptr));
  const std::string moved = dir_.File("moved.bin");
  EXPECT_EQ(filestream_rename(path.c_str(), moved.c_str()), 0);
  EXPECT_FALSE(filestream_exists(path.c_str()));
  EXPECT_EQ(filestream_rename("", moved.c_str()), -1);

  file_stream* stream = filestream_open(moved.c_str(), RETRO_VFS_FILE_ACCESS_READ, 0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(filestream_get_path(stream), moved);
  EXPECT_NE(filestream_get_vfs_handle(stream), nullptr);
  EXPECT_EQ(filestream_close(stream), 0);

  EXPECT_EQ(filestream_delete(moved.c_str()), 0);
  // The file is already gone, so deleting it a second time fails.
  EXPECT_EQ(filestream_delete(moved.c_str()), -1);
  EXPECT_EQ(filestream_delete(""), -1);
  // The pointer starts non-null, so the check below proves that the failed read cleared it.
  buffer = &length;
  EXPECT_FALSE(filestream_read_file(moved.c_str(), &buffer, &length));
  EXPECT_EQ(buffer, nullptr);
  // The parent folders don't exist, and writing doesn't create them.
  EXPECT_FALSE(filestream_write_file(dir_.File("no/such/folder").c_str(), "x", 1));
}

// Null is refused with each call's own failure value, at the stream level and in the built-in
// functions beneath. Rewind returns nothing, so it only has to come back.
TEST_F(BuiltinFiles, NullStreamsAndHandles) {
  EXPECT_EQ(filestream_close(nullptr), -1);
  EXPECT_EQ(filestream_read(nullptr, nullptr, 1), -1);
  EXPECT_EQ(filestream_getc(nullptr), -1);
  EXPECT_FALSE(filestream_error(nullptr));
  filestream_rewind(nullptr);
  EXPECT_EQ(retro_vfs_file_close_impl(nullptr), -1);
  EXPECT_EQ(retro_vfs_file_size_impl(nullptr), 0);
  EXPECT_EQ(retro_vfs_file_tell_impl(nullptr), -1);
  EXPECT_EQ(retro_vfs_file_read_impl(nullptr, nullptr, 1), -1);
  EXPECT_EQ(retro_vfs_file_open_impl(nullptr, RETRO_VFS_FILE_ACCESS_READ, 0), nullptr);
}

// A handle whose file got descriptor 0 (standard input was closed) must
// close it like any other.
TEST_F(BuiltinFiles, UnbufferedCloseAlsoClosesDescriptorZero) {
  const int saved_stdin = dup(0);
  ASSERT_GE(saved_stdin, 0);
  // An open takes the lowest free descriptor, so with 0 closed the next one gets it.
  close(0);
  dir_.Write("zero", "z");
  retro_vfs_file_handle* handle =
      retro_vfs_file_open_impl(dir_.File("zero").c_str(), RETRO_VFS_FILE_ACCESS_READ, RFILE_HINT_UNBUFFERED);
  // The results are only collected here and checked after standard input is back: a failing ASSERT
  // leaves the test at once and would keep descriptor 0 closed for later tests.
  const bool opened_on_zero = handle != nullptr && fcntl(0, F_GETFD) != -1;
  const int closed = retro_vfs_file_close_impl(handle);
  const bool zero_closed = fcntl(0, F_GETFD) == -1;
  dup2(saved_stdin, 0);
  close(saved_stdin);
  ASSERT_TRUE(opened_on_zero);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(zero_closed);
}

}  // namespace
