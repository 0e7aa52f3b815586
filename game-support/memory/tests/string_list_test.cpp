/*
 * Covers the list's growth, editing, splitting, searching, joining and cloning. Lists from the
 * allocating functions are held by a smart pointer that releases them even when an assertion ends
 * the test early, while the embedded list is deinitialized by hand. Contents are compared by
 * turning a list into a vector of strings, in which a missing text stays distinguishable from an
 * empty one.
 */
#include "string_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr release a list with the module's own function, which also frees the texts and
// the array.
struct ListDeleter {
  void operator()(string_list* list) const { string_list_free(list); }
};
using ListPtr = std::unique_ptr<string_list, ListDeleter>;

union string_list_elem_attr NoAttr() {
  union string_list_elem_attr attr;
  attr.i = 0;
  return attr;
}

// The elements as texts; a NULL text reads as "(null)".
std::vector<std::string> Texts(const string_list* list) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < list->size; ++i)
    texts.push_back(list->elems[i].data ? list->elems[i].data : "(null)");
  return texts;
}

TEST(StringList, GrowsByDoublingFrom32Slots) {
  ListPtr list(string_list_new());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->cap, 32u);
  // Fills exactly the initial slots; growth happens on the append that finds no free slot, not on
  // the one that uses the last.
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(string_list_append(list.get(), "x", NoAttr()));
  EXPECT_EQ(list->cap, 32u);
  ASSERT_TRUE(string_list_append(list.get(), "33rd", NoAttr()));
  EXPECT_EQ(list->cap, 64u);
  EXPECT_EQ(list->size, 33u);
  EXPECT_EQ(list->elems[33].data, nullptr) << "new slots are zeroed";
  EXPECT_FALSE(string_list_append(list.get(), nullptr, NoAttr()));
  EXPECT_EQ(list->size, 33u);
}

TEST(StringList, AppendNCopiesAtMostNBytes) {
  ListPtr list(string_list_new());
  ASSERT_TRUE(string_list_append_n(list.get(), "abcdef", 3, NoAttr()));
  // A limit beyond the terminator must not read or copy past the end of the text.
  ASSERT_TRUE(string_list_append_n(list.get(), "ab", 10, NoAttr()));
  EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"abc", "ab"}));
}

TEST(StringList, SetChecksItsIndex) {
  ListPtr list(string_list_new());
  string_list_append(list.get(), "old", NoAttr());
  EXPECT_TRUE(string_list_set(list.get(), 0, "new"));
  EXPECT_FALSE(string_list_set(list.get(), 1, "past the end"));
  // Slot 31 is allocated, so this tells a check against size from a check against cap.
  EXPECT_FALSE(string_list_set(list.get(), 31, "inside the slots but past the size"));
  EXPECT_FALSE(string_list_set(nullptr, 0, "no list"));
  EXPECT_EQ(Texts(list.get()), std::vector<std::string>{"new"});
  EXPECT_EQ(list->elems[1].data, nullptr);
}

TEST(StringList, InitializeAndDeinitializeAnEmbeddedList) {
  // Zeroed first, because initializing releases whatever the list holds if its allocation fails.
  string_list list{};
  ASSERT_TRUE(string_list_initialize(&list));
  EXPECT_EQ(list.cap, 32u);
  string_list_append(&list, "a", NoAttr());
  EXPECT_TRUE(string_list_deinitialize(&list));
  EXPECT_EQ(list.size, 0u);
  EXPECT_EQ(list.cap, 0u);
  EXPECT_EQ(list.elems, nullptr);
  // This append runs with a null array and a cap of 0, so the growth step has to allocate the
  // first 32 slots itself.
  EXPECT_TRUE(string_list_append(&list, "after", NoAttr())) << "a deinitialized list grows from 0";
  EXPECT_EQ(list.cap, 32u);
  string_list_deinitialize(&list);
  EXPECT_FALSE(string_list_initialize(nullptr));
  EXPECT_FALSE(string_list_deinitialize(nullptr));
}

// Both functions get the same text and delimiter argument, but one reads the delimiter as a set of
// characters and the other as a single unit.
struct SplitCase {
  const char* text;
  const char* delimiter;
  std::vector<std::string> split;     // string_split: any delimiter character, no empty tokens
  std::vector<std::string> separate;  // string_separate: whole delimiter text, empty fields kept
};

TEST(StringList, SplitAndSeparateTable) {
  const SplitCase cases[] = {
      {",a,,b,", ",", {"a", "b"}, {"", "a", "", "b", ""}},
      {"a", ",", {"a"}, {"a"}},
      {"", ",", {}, {""}},
      {"a, b;c", ", ;", {"a", "b", "c"}, {"a, b;c"}},
      {"a::b:c", "::", {"a", "b", "c"}, {"a", "b:c"}},
      {"x--", "--", {"x"}, {"x", ""}},
  };
  for (const SplitCase& c : cases) {
    // For "a::b:c" at "::" the set splits at every colon and gives three tokens, while the unit
    // matches once and leaves "b:c" whole.
    ListPtr split(string_split(c.text, c.delimiter));
    ASSERT_TRUE(split) << c.text;
    EXPECT_EQ(Texts(split.get()), c.split) << c.text;
    ListPtr separate(string_separate(c.text, c.delimiter));
    ASSERT_TRUE(separate) << c.text;
    EXPECT_EQ(Texts(separate.get()), c.separate) << c.text;
  }
  EXPECT_EQ(string_separate("a", ""), nullptr);
  EXPECT_EQ(string_separate(nullptr, ","), nullptr);
  EXPECT_EQ(string_split(nullptr, ","), nullptr);
}

TEST(StringList, NoallocVariantsAppendToAnExistingList) {
  ListPtr list(string_list_new());
  string_list_append(list.get(), "first", NoAttr());
  EXPECT_TRUE(string_split_noalloc(list.get(), "b c", " "));
  // The text ends in its delimiter, so an empty field follows "d".
  EXPECT_TRUE(string_separate_noalloc(list.get(), "d|", "|"));
  EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"first", "b", "c", "d", ""}));
  EXPECT_FALSE(string_split_noalloc(nullptr, "b", " "));
  EXPECT_FALSE(string_separate_noalloc(list.get(), "x", ""));
}

TEST(StringList, FindIgnoresAsciiCase) {
  ListPtr list(string_split("abc|Def", "|"));
  EXPECT_EQ(string_list_find_elem(list.get(), "ABC"), 1);
  EXPECT_EQ(string_list_find_elem(list.get(), "def"), 2);
  // A leading part of an element is not a match; the whole text has to agree.
  EXPECT_EQ(string_list_find_elem(list.get(), "ab"), 0);
  EXPECT_EQ(string_list_find_elem(nullptr, "abc"), 0);
  EXPECT_EQ(string_list_find_elem(list.get(), nullptr), 0);

  ListPtr prefixed(string_split("zip|.7Z", "|"));
  // Found only through the prefixed form: "." and "7z" make ".7z", which equals ".7Z" without
  // regard to case. The next check matches "zip" by the bare text instead.
  EXPECT_TRUE(string_list_find_elem_prefix(prefixed.get(), ".", "7z"));
  EXPECT_TRUE(string_list_find_elem_prefix(prefixed.get(), ".", "ZIP"));
  EXPECT_FALSE(string_list_find_elem_prefix(prefixed.get(), ".", "rar"));
  // Longer than the internal buffer, so the prefixed form is cut to "." and 253 letters. The
  // lookup must stay within that buffer and report no match.
  const std::string long_text(300, 'a');
  EXPECT_FALSE(string_list_find_elem_prefix(prefixed.get(), ".", long_text.c_str()));
}

TEST(StringList, JoinConcatAppendsWithinTheBuffer) {
  ListPtr list(string_split("a,bb,ccc", ","));
  char buffer[32] = "list: ";
  string_list_join_concat(buffer, sizeof(buffer), list.get(), ", ");
  EXPECT_STREQ(buffer, "list: a, bb, ccc");

  // Seven characters fit besides the terminator. After "xa, bb" one place is left, so the next
  // delimiter loses its space and "ccc" adds nothing.
  char small[8] = "x";
  string_list_join_concat(small, sizeof(small), list.get(), ", ");
  EXPECT_STREQ(small, "xa, bb,");

  // Without a terminator there is no known place to append, so the bytes must stay untouched.
  char unterminated[4] = {'q', 'q', 'q', 'q'};
  string_list_join_concat(unterminated, sizeof(unterminated), list.get(), ",");
  EXPECT_EQ(std::string(unterminated, 4), "qqqq");
}

TEST(StringList, CloneCopiesTextsAndAttributes) {
  ListPtr list(string_list_new());
  union string_list_elem_attr attr;
  attr.i = 7;
  string_list_append(list.get(), "one", attr);
  // An empty text in the source shows up as a NULL text in the clone, hence the "(null)" expected
  // below.
  string_list_append(list.get(), "", NoAttr());
  ListPtr clone(string_list_clone(list.get()));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->size, 2u);
  EXPECT_EQ(clone->cap, 32u);
  EXPECT_EQ(Texts(clone.get()), (std::vector<std::string>{"one", "(null)"}));
  // Different addresses show that the text was duplicated; a shared one would be freed twice when
  // both lists are released.
  EXPECT_NE(clone->elems[0].data, list->elems[0].data);
  EXPECT_EQ(clone->elems[0].attr.i, 7);
  EXPECT_EQ(string_list_clone(nullptr), nullptr);
}

}  // namespace
