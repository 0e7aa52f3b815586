// Splitting and testing paths, parents and base directories.
#include <gtest/gtest.h>

#include <string>

#include "paths/file_path.h"
#include "variant.h"

namespace {

TEST(PathSplit, BasenameAndExtension) {
  struct Case {
    const char* path;
    const char* base_current;
    const char* base_legacy;
    const char* extension_current;
    const char* extension_legacy;
  };
  // Rows with a backslash separate the variants. In "dir.d\file" the legacy variant sees no slash,
  // so the whole text is the basename and its only dot makes "d\file" the extension. "/r/zip#b"
  // shows that a '#' without an archive suffix before it splits nothing.
  const Case cases[] = {
      {"/a/b/c.txt", "c.txt", "c.txt", "txt", "txt"},
      {"/a.b/c", "c", "c", "", ""},
      {"/a/c.tar.gz", "c.tar.gz", "c.tar.gz", "gz", "gz"},
      {"a\\b\\c.bin", "c.bin", "a\\b\\c.bin", "bin", "bin"},
      {"dir.d\\file", "file", "dir.d\\file", "", "d\\file"},
      {"/r/a.zip#b.bin", "b.bin", "b.bin", "bin", "bin"},
      {"/r/zip#b", "zip#b", "zip#b", "", ""},
      {"a.7z#x", "x", "x", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(path_basename(c.path), ForVariant(c.base_current, c.base_legacy)) << c.path;
    EXPECT_STREQ(path_get_extension(c.path), ForVariant(c.extension_current, c.extension_legacy)) << c.path;
  }
  EXPECT_STREQ(path_get_extension(nullptr), "");
  // This function ignores the archive delimiter, so the '#' stays in the name.
  EXPECT_STREQ(path_basename_nocompression("/r/a.zip#b.bin"), "a.zip#b.bin");
}

TEST(PathSplit, ArchiveDelimiter) {
  struct Case {
    const char* path;
    int offset_current;  // -1: none
    int offset_legacy;
  };
  // The variants differ only for "a.zip#b/c.bin", where the legacy search starts at the slash
  // behind the '#'. "/.7z#y" passes because the slash brings the count before the '#' to 4.
  const Case cases[] = {
      {"/r/a.zip#b.bin", 8, 8}, {"/r/zip#b", -1, -1},  {"a.7z#x", 4, 4},        {"/r/A.ZIP#b", 8, 8},
      {"/x.apk#y", 6, 6},       {"/.7z#y", 4, 4},      {".zip#a", -1, -1},      {"a.zip#b/c.bin", 5, -1},
      {"x#a.zip#b", 7, 7},      {"dir\\a.zip#b", 9, 9}, {"no delimiter", -1, -1},
  };
  for (const Case& c : cases) {
    const char* delim = path_get_archive_delim(c.path);
    // A null result is mapped to -1 first, since subtracting from a null pointer would have no
    // meaning.
    const int offset = delim == nullptr ? -1 : static_cast<int>(delim - c.path);
    EXPECT_EQ(offset, ForVariant(c.offset_current, c.offset_legacy)) << c.path;
  }
}

TEST(PathSplit, RemoveExtensionAndTests) {
  std::string path = "/a/b.c.d";
  // The char pointers are compared by address, which proves that the function returns its argument
  // and not a copy.
  EXPECT_EQ(path_remove_extension(path.data()), path.data());
  // The cut writes a terminator inside the string without changing its size, so the check reads
  // through c_str().
  EXPECT_STREQ(path.c_str(), "/a/b.c");
  std::string no_dot = "/a.b/c";
  EXPECT_EQ(path_remove_extension(no_dot.data()), nullptr);
  EXPECT_STREQ(no_dot.c_str(), "/a.b/c");
  // Holds just the terminator, so the function must give up before looking for a basename.
  char empty[1] = "";
  EXPECT_EQ(path_remove_extension(empty), nullptr);

  EXPECT_TRUE(path_is_compressed_file("game.ZIP"));
  EXPECT_TRUE(path_is_compressed_file("game.7z"));
  EXPECT_FALSE(path_is_compressed_file("game.rar"));
  EXPECT_TRUE(path_is_absolute("/x"));
  EXPECT_FALSE(path_is_absolute("x/"));
  EXPECT_FALSE(path_is_absolute(nullptr));
}

TEST(PathParent, ParentDirectoryAndBaseDirectory) {
  struct Case {
    const char* path;
    const char* parent_current;
    const char* parent_legacy;
    const char* basedir_current;
    const char* basedir_legacy;
  };
  // A trailing slash separates the two functions: "/a/b/" has the parent "/a/" but is already its
  // own base directory. "/" loses its slash as a parent and stays as a base directory, and "a" is
  // too short for "./" in both.
  const Case cases[] = {
      {"/a/b/", "/a/", "/a/", "/a/b/", "/a/b/"},
      {"/a/b", "/a/", "/a/", "/a/", "/a/"},
      {"/abc/", "/", "/", "/abc/", "/abc/"},
      {"/", "", "", "/", "/"},
      {"ab", "./", "./", "./", "./"},
      {"a", "a", "a", "a", "a"},
      {"a\\b", "a\\", "./", "a\\", "./"},
  };
  for (const Case& c : cases) {
    char parent[32];
    fill_pathname_parent_dir(parent, c.path, sizeof parent);
    EXPECT_STREQ(parent, ForVariant(c.parent_current, c.parent_legacy)) << c.path;
    char basedir[32];
    fill_pathname_basedir(basedir, c.path, sizeof basedir);
    EXPECT_STREQ(basedir, ForVariant(c.basedir_current, c.basedir_legacy)) << c.path;
  }
}

TEST(PathParent, ParentDirectoryName) {
  struct Case {
    const char* path;
    const char* current;  // null: false
    const char* legacy;
  };
  // "/x\y/z" is cut to "/x\y"; the name is then "y" if the backslash separates and "x\y" if it
  // doesn't. "a/b" leaves "a" without a slash, which the legacy variant rejects.
  const Case cases[] = {
      {"/a/b/c", "b", "b"}, {"/a/b/", "a", "a"},    {"a/b", "a", nullptr},
      {"/a", nullptr, nullptr}, {"a\\b\\c", "b", nullptr}, {"/x\\y/z", "y", "x\\y"},
  };
  for (const Case& c : cases) {
    char out[32] = "unchanged";
    const char* expected = ForVariant(c.current, c.legacy);
    EXPECT_EQ(fill_pathname_parent_dir_name(out, c.path, sizeof out), expected != nullptr) << c.path;
    // On false the function returns before writing out, so there is no text to compare.
    if (expected != nullptr) {
      EXPECT_STREQ(out, expected) << c.path;
    }
  }
}

TEST(PathParent, InPlaceParentReturnsTheNewLength) {
  char path[] = "/a/b/c";
  // 6 is the length without the terminator, and the 5 returned includes the slash that is kept.
  EXPECT_EQ(path_parent_dir(path, 6), 5u);
  EXPECT_STREQ(path, "/a/b/");
  // An array and not a literal, because the cut is written into the text itself.
  char base[] = "x/y";
  path_basedir(base);
  EXPECT_STREQ(base, "x/");
}

}  // namespace
