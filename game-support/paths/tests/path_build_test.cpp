// Joining, relative paths and the other functions that fill a buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "paths/file_path.h"
#include "variant.h"

namespace {

TEST(PathJoin, AddsTheSeparatorOfTheDirectory) {
  struct Case {
    const char* dir;
    const char* name;
    const char* current;
    const char* legacy;
  };
  // An empty directory adds no separator, but an empty name still leaves one, as in "/save/". For
  // "a\" the legacy variant doesn't see a closing slash and adds '/', giving "a\/c", while the
  // current one adds nothing.
  const Case cases[] = {
      {"", "x", "x", "x"},
      {"/save", "x", "/save/x", "/save/x"},
      {"/save/", "x", "/save/x", "/save/x"},
      {"a\\b", "c", "a\\b\\c", "a\\b/c"},
      {"a\\", "c", "a\\c", "a\\/c"},
      {"a/b\\", "c", "a/b\\c", "a/b\\/c"},
      {"/save", "", "/save/", "/save/"},
  };
  for (const Case& c : cases) {
    char out[64];
    fill_pathname_join(out, c.dir, c.name, sizeof out);
    EXPECT_STREQ(out, ForVariant(c.current, c.legacy)) << c.dir << " + " << c.name;
    char in_place[64];
    // The directory is placed in the buffer beforehand, so that out and dir are the same pointer
    // and the copy is skipped. The result must match the join from separate buffers.
    strcpy(in_place, c.dir);
    fill_pathname_join(in_place, in_place, c.name, sizeof in_place);
    EXPECT_STREQ(in_place, out);
  }
}

TEST(PathJoin, CutsToTheBufferAndTerminates) {
  char out[8];
  // Filling the buffer with a visible character makes sure that the terminator found later was
  // written by the join.
  memset(out, 'x', sizeof out);
  // The first append leaves "/save/" with 6 characters and the name has 12, so the uncut length is
  // 18. The 8 bytes hold 7 characters and the terminator.
  EXPECT_GE(fill_pathname_join(out, "/save", "Tilefuse.srm", sizeof out), sizeof out);
  EXPECT_STREQ(out, "/save/T");
  char exact[4];
  // "abc" and its terminator already fill the 4 bytes, so both the separator and the name are
  // dropped.
  fill_pathname_join(exact, "abc", "d", sizeof exact);
  EXPECT_STREQ(exact, "abc");
}

TEST(PathJoin, OtherJoins) {
  char out[64];
  fill_pathname_join_delim(out, "a", "b", '|', sizeof out);
  EXPECT_STREQ(out, "a|b");
  // With a null name the delimiter is still written.
  fill_pathname_join_delim(out, "a", nullptr, '|', sizeof out);
  EXPECT_STREQ(out, "a|");
  // Two bytes hold "a" and the terminator, leaving no room for the delimiter or the name.
  char small[2];
  fill_pathname_join_delim(small, "a", "b", '|', sizeof small);
  EXPECT_STREQ(small, "a");
  fill_pathname_join_special_ext(out, "/d", "n", "last", ".ext", sizeof out);
  EXPECT_STREQ(out, "/d/n/last.ext");
  fill_pathname(out, "/a/b.txt", ".bak", sizeof out);
  EXPECT_STREQ(out, "/a/b.bak");
  fill_pathname_base(out, "/r/a.zip#b.bin", sizeof out);
  EXPECT_STREQ(out, "b.bin");
  // fill_pathname_dir extends what the buffer holds, so the directory must be put there first. The
  // suffix goes behind the existing extension instead of replacing it.
  strcpy(out, "/d");
  fill_pathname_dir(out, "/x/y.bin", ".srm", sizeof out);
  EXPECT_STREQ(out, "/d/y.bin.srm");
}

TEST(PathJoin, Slash) {
  struct Case {
    const char* path;
    const char* current;
    const char* legacy;
  };
  // An empty path becomes "/" here, unlike in fill_pathname_join, which leaves an empty directory
  // without a separator. In "a\b" the separator follows the last slash the variant recognises.
  const Case cases[] = {
      {"/a", "/a/", "/a/"}, {"/a/", "/a/", "/a/"}, {"a\\b", "a\\b\\", "a\\b/"}, {"", "/", "/"}, {"ab", "ab/", "ab/"},
  };
  for (const Case& c : cases) {
    char out[16];
    strcpy(out, c.path);
    fill_pathname_slash(out, sizeof out);
    EXPECT_STREQ(out, ForVariant(c.current, c.legacy)) << c.path;
  }
  // The text and its terminator fill the array, so the separator is cut off and the text must
  // survive unchanged.
  char full[3] = "ab";
  fill_pathname_slash(full, sizeof full);
  EXPECT_STREQ(full, "ab");
}

TEST(PathRelative, ResolveAgainstAReference) {
  struct Case {
    const char* reference;
    const char* path;
    const char* current;
    const char* legacy;
  };
  // "b" resolves through "./" although path_basedir would leave so short a text alone, and an
  // empty reference adds nothing. "a\b" has no slash for the legacy variant, which therefore falls
  // back to "./".
  const Case cases[] = {
      {"/a/b", "d/e", "/a/d/e", "/a/d/e"},
      {"bc", "d/e", "./d/e", "./d/e"},
      {"b", "d/e", "./d/e", "./d/e"},
      {"/", "d", "/d", "/d"},
      {"", "d", "d", "d"},
      {"/a/b", "/x", "/x", "/x"},
      {"a\\b", "d", "a\\d", "./d"},
  };
  for (const Case& c : cases) {
    char out[64];
    fill_pathname_resolve_relative(out, c.reference, c.path, sizeof out);
    EXPECT_STREQ(out, ForVariant(c.current, c.legacy)) << c.reference << " " << c.path;
  }
}

TEST(PathRelative, RelativeToABase) {
  struct Case {
    const char* path;
    const char* base;
    const char* expected;
  };
  // In the last row only the leading "/" is shared. The rest of the base, "c/d/e/", has three
  // slashes, hence three steps up before "a/b".
  const Case cases[] = {
      {"/a/b/c", "/a/x/", "../b/c"},
      {"/a/b/c", "/a/b/", "c"},
      {"/a/b", "/c/d/e/", "../../../a/b"},
  };
  for (const Case& c : cases) {
    char out[64];
    path_relative_to(out, c.path, c.base, sizeof out);
    EXPECT_STREQ(out, c.expected) << c.path;
  }
  // The full result "../b/c" has 6 characters, of which 4 fit beside the terminator.
  char small[5];
  path_relative_to(small, "/a/b/c", "/a/x/", sizeof small);
  EXPECT_STREQ(small, "../b");
}

TEST(PathRelative, AbbreviatedOrRelativePicksFewerSlashes) {
  char out[64];
  // Resolving gives "/a/b/c/d" with four slashes against one in "c/d", so the relative form is
  // chosen.
  fill_pathname_abbreviated_or_relative(out, "/a/b/", "c/d", sizeof out);
  EXPECT_STREQ(out, "c/d");
  fill_pathname_abbreviated_or_relative(out, "/a/b/", "/x/y", sizeof out);
  EXPECT_STREQ(out, "/x/y");
  // The same case written with backslashes: both inputs are converted before resolving, so the
  // result has forward slashes in either variant.
  fill_pathname_abbreviated_or_relative(out, "\\a\\b\\", "c\\d", sizeof out);
  EXPECT_STREQ(out, "c/d");
}

TEST(PathDated, NamesCarryTheLocalTime) {
  char out[64];
  fill_dated_filename(out, ".png", sizeof out);
  // The time differs from run to run, so only the digit groups and the fixed text around them are
  // checked.
  EXPECT_TRUE(std::regex_match(out, std::regex(R"(Corefront-\d{4}-\d{6}\.png)"))) << out;
  fill_str_dated_filename(out, "shot", "png", sizeof out);
  EXPECT_TRUE(std::regex_match(out, std::regex(R"(shot-\d{6}-\d{6}\.png)"))) << out;
  // An empty extension must also leave out the dot, which the pattern checks by ending after the
  // digits.
  fill_str_dated_filename(out, "shot", "", sizeof out);
  EXPECT_TRUE(std::regex_match(out, std::regex(R"(shot-\d{6}-\d{6})"))) << out;
  // Six bytes hold "shot-" and the terminator, so the cut falls right before the first digit and
  // the result doesn't depend on the time.
  char small[6];
  fill_str_dated_filename(small, "shot", "png", sizeof small);
  EXPECT_STREQ(small, "shot-");
}

TEST(PathMisc, SlashesAndPlainCopies) {
  char path[] = "a\\b\\c";
  pathname_conform_slashes_to_os(path);
  EXPECT_STREQ(path, "a/b/c");
  // Four bytes leave room for three characters, and the leading "~" comes through as it is.
  char out[4];
  fill_pathname_expand_special(out, "~/abc", sizeof out);
  EXPECT_STREQ(out, "~/a");
}

#if GAME_SUPPORT_LEGACY
TEST(PathLegacy, FunctionsOfTheEarlierVariant) {
  char out[64];
  fill_pathname_base_noext(out, "/a/b.c.d", sizeof out);
  EXPECT_STREQ(out, "b.c");
  fill_pathname_base_ext(out, "/a/b.c.d", ".e", sizeof out);
  EXPECT_STREQ(out, "b.c.e");
  // The dot belongs to the directory, so removing the extension after the cut changes nothing.
  fill_pathname_basedir_noext(out, "/a.b/c", sizeof out);
  EXPECT_STREQ(out, "/a.b/");
  fill_pathname_join_concat(out, "/d", "f", ".srm", sizeof out);
  EXPECT_STREQ(out, "/d/f.srm");
  fill_pathname_join_concat_noext(out, "a", "b", "c", sizeof out);
  EXPECT_STREQ(out, "abc");
  fill_pathname_join_noext(out, "/d", "f.txt", sizeof out);
  EXPECT_STREQ(out, "/d/f");
  fill_pathname_join_delim_concat(out, "a", "b", '-', ".x", sizeof out);
  EXPECT_STREQ(out, "a-b.x");
  // One extension is removed here and two in the call after it, so the same path gives "b.tar" and
  // then "b".
  fill_short_pathname_representation(out, "/a/b.tar.gz", sizeof out);
  EXPECT_STREQ(out, "b.tar");
  fill_short_pathname_representation_noext(out, "/a/b.tar.gz", sizeof out);
  EXPECT_STREQ(out, "b");
  EXPECT_EQ(get_pathname_num_slashes("/a/b/"), 3);

  char small[4];
  // The copied path is already cut to "/a/" and fills the buffer, so none of the suffix gets in.
  fill_pathname_noext(small, "/a/b", ".srm", sizeof small);
  EXPECT_STREQ(small, "/a/");
}
#else
TEST(PathList, KeepsCopiesInOrder) {
  path_linked_list* head = path_linked_list_new();
  ASSERT_NE(head, nullptr);
  std::string first = "/one";
  EXPECT_STREQ(path_linked_list_add_path(head, first.c_str()), "/one");
  // Changing the source after the add shows that the list kept its own copy: the first entry must
  // still read "/one" below.
  first[1] = 'X';
  EXPECT_STREQ(path_linked_list_add_path(head, "/two"), "/two");
  EXPECT_STREQ(path_linked_list_add_path(head, "/three"), "/three");
  // The first path sits in the head itself and not in a node behind it.
  EXPECT_STREQ(head->path, "/one");
  EXPECT_STREQ(head->next->path, "/two");
  EXPECT_STREQ(head->next->next->path, "/three");
  EXPECT_EQ(head->next->next->next, nullptr);
  // Frees the nodes together with their copies, so the pointers returned by the adds end here too.
  path_linked_list_free(head);
}
#endif

}  // namespace
