// Whole-file writes at the longest names a file may have, and the message
// when the folder refuses the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "ReplacingFile.h"
#include "TestFiles.h"
#include "ToolFileTest.h"

namespace {

using mivu::tools::testing::ToolFileTest;
using testing::ElementsAre;

class ReplacingFileNamesTest : public ToolFileTest {};

// A name of `bytes` bytes: ASCII, or two-byte UTF-8 characters (and one
// ASCII letter for an odd count), which an interim name must not cut apart.
std::string NameOf(size_t bytes, bool twoByteCharacters) {
  if (!twoByteCharacters) {
    return std::string(bytes, 'n');
  }
  std::string name;
  while (name.size() + 2 <= bytes) name += "\xC3\xA9";  // é
  return name + std::string(bytes - name.size(), 'n');
}

// Whether `text` is whole UTF-8 as NameOf writes it: every 0xC3 followed by
// its 0xA9, and no 0xA9 alone.
bool WholeCharacters(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == 0xC3 && (at + 1 == text.size() || static_cast<unsigned char>(text[at + 1]) != 0xA9)) return false;
    if (byte == 0xA9 && (at == 0 || static_cast<unsigned char>(text[at - 1]) != 0xC3)) return false;
  }
  return true;
}

// The interim file's own name fits beside a name of up to 255 bytes: the
// file is written new and replaced, and while it is written the interim
// name is whole characters.
TEST_F(ReplacingFileNamesTest, NamesUpToTheLongestAFileMayHaveAreWrittenAndReplaced) {
  for (const size_t bytes : {241u, 250u, 254u, 255u}) {
    for (const bool twoByteCharacters : {false, true}) {
      SCOPED_TRACE(std::to_string(bytes) + (twoByteCharacters ? " bytes of two-byte characters" : " bytes"));
      const std::string folder = Folder(std::to_string(bytes) + (twoByteCharacters ? "u" : "a"));
      const std::string name = NameOf(bytes, twoByteCharacters);
      const std::string path = folder + "/" + name;
      for (const std::string& text : {std::string("first"), std::string("second")}) {
        mivu::tools::ReplacingFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path, error)) << error;
        ASSERT_TRUE(file.Write(text.data(), text.size(), error)) << error;
        const std::vector<std::string> names = Names(folder);
        ASSERT_EQ(names.size(), text == "first" ? 1u : 2u);
        for (const std::string& interim : names) {
          EXPECT_LE(interim.size(), 255u);
          EXPECT_TRUE(WholeCharacters(interim)) << interim;
        }
        ASSERT_TRUE(file.Commit(error)) << error;
        EXPECT_EQ(ReadText(path), text);
        EXPECT_THAT(Names(folder), ElementsAre(name));
      }
    }
  }
  const std::string folder = Folder("256");
  const std::string tooLong = folder + "/" + std::string(256, 'n');
  std::string error;
  EXPECT_FALSE(mivu::tools::WriteWholeFile(tooLong, "x", 1, error));
  EXPECT_EQ(error, "cannot write " + tooLong + ": File name too long");
  EXPECT_TRUE(Names(folder).empty());
}

// A file that cannot be made because of its folder names the folder.
TEST_F(ReplacingFileNamesTest, AFolderThatRefusesTheFileIsNamed) {
  const std::string folder = Folder("refusing");
  WriteText(folder + "/file", "not a folder");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {folder + "/none/out", "cannot write into " + folder + "/none: No such file or directory"},
      {folder + "/file/out", "cannot write into " + folder + "/file: Not a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(mivu::tools::WriteWholeFile(c.path, "x", 1, error));
    EXPECT_EQ(error, c.message);
  }
}

// Root's writes pass every permission bit: the case runs as an ordinary
// user, for a new file and for one that it would replace.
TEST_F(ReplacingFileNamesTest, AFolderWithoutWritePermissionIsNamed) {
  mivu::test_files::LetEveryoneThrough(folder_);
  const std::string locked = Folder("locked");
  WriteText(locked + "/kept", "old");
  chmod((locked + "/kept").c_str(), 0666);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  const mivu::test_files::UnprivilegedRun run = mivu::test_files::RunWithoutRoot([&] {
    std::string errors;
    for (const std::string name : {"new", "kept"}) {
      std::string error;
      mivu::tools::WriteWholeFile(locked + "/" + name, "x", 1, error);
      errors += error + "\n";
    }
    return errors;
  });
  if (!run.skipReason.empty()) {
    GTEST_SKIP() << run.skipReason;
  }
  const std::string message = "cannot write into " + locked + ": Permission denied\n";
  EXPECT_EQ(run.result, message + message);
  EXPECT_EQ(ReadText(locked + "/kept"), "old");
  EXPECT_THAT(Names(locked), ElementsAre("kept"));
  chmod(locked.c_str(), 0755);
}

}  // namespace
