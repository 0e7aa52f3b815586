// Reading configurations: the line rules, first definitions winning,
// includes with their depth and cycle limits, references, and the other
// ways in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_text.h"
#include "temp_dir.h"

namespace {

// The value of key, "<none>" when it is missing.
std::string Get(const config_file_t* config, const char* key) {
  char* value = nullptr;
  // On failure there is nothing to free; on success the string belongs to the caller, so it is
  // copied and then freed.
  if (!config_get_string(config, key, &value)) return "<none>";
  std::string text = value;
  std::free(value);
  return text;
}

// Every entry in list order as key=value.
std::vector<std::string> Entries(const config_file_t* config) {
  std::vector<std::string> entries;
  // Walks the raw list rather than looking keys up, so it also shows duplicates that a lookup
  // would hide, and marks read-only entries with "(ro)".
  for (const config_entry_list* entry = config->entries; entry != nullptr; entry = entry->next)
    entries.push_back(std::string(entry->key != nullptr ? entry->key : "<unset>") + "=" +
                      (entry->value != nullptr ? entry->value : "") + (entry->readonly ? " (ro)" : ""));
  return entries;
}

TEST(ConfigRead, LineRules) {
  struct Case {
    const char* line;
    const char* key;
    const char* value;  // null: the line defines nothing
  };
  // An unquoted value ends at a blank or a #, so `x y` gives "x" and `1#2` gives "1", while quotes
  // keep both characters. A quote left open runs to the end of the line, and a trailing carriage
  // return is dropped. For lines that define nothing, the key column holds the text a careless
  // parser might take as the key.
  const Case cases[] = {
      {"a = 1", "a", "1"},
      {"a=1", "a=1", nullptr},
      {"a = \"x y\"", "a", "x y"},
      {"a = x y", "a", "x"},
      {"a = \"x # y\"", "a", "x # y"},
      {"b = 1 # 2", "b", "1"},
      {"b = 1#2", "b", "1"},
      {"  \t c   =   spaced  ", "c", "spaced"},
      {"d = \"\"", "d", ""},
      {"d =", "d", ""},
      {"e = \"open quote", "e", "open quote"},
      {"f = 1\r", "f", "1"},
      {"# g = 1", "g", nullptr},
      {"#g = 1", "#g", nullptr},
      {"h 1", "h", nullptr},
      {"i : 1", "i", nullptr},
      {"= 1", "=", nullptr},
  };
  for (const Case& c : cases) {
    // Each line gets its own configuration, so no earlier case can supply the key. A line that
    // defines nothing must still let the text load.
    Config config = FromText(c.line);
    ASSERT_TRUE(config) << c.line;
    EXPECT_EQ(Get(config.get(), c.key), c.value != nullptr ? c.value : "<none>") << c.line;
  }
}

// A lookup stops at the first definition, yet the second stays in the list, and the blank line
// between them adds no entry.
TEST(ConfigRead, FirstDefinitionWinsAndBothStay) {
  Config config = FromText("c = first\n\nc = second\nother = 1\n");
  ASSERT_TRUE(config);
  EXPECT_EQ(Get(config.get(), "c"), "first");
  EXPECT_EQ(Entries(config.get()), (std::vector<std::string>{"c=first", "c=second", "other=1"}));
}

TEST(ConfigRead, IncludesAndReferences) {
  TempDir dir;
  dir.Write("base.cfg", "shared = base\nbase_only = 1\n#include \"deeper.cfg\"\n");
  dir.Write("deeper.cfg", "deep = yes\nshared = deeper\n");
  dir.Write("main.cfg",
            "early = 1\n#include \"base.cfg\"\nshared = main\n#reference \"" + dir.File("refs/r.cfg") +
                "\"\n#include \"missing.cfg\"\n#include \"\"\n");
  Config config(config_file_new(dir.File("main.cfg").c_str()));
  ASSERT_TRUE(config);
  EXPECT_EQ(Get(config.get(), "shared"), "base") << "an include's keys beat the including file's later lines";
  EXPECT_EQ(Get(config.get(), "deep"), "yes");
  // Included entries stand where the #include line was, so base.cfg and then deeper.cfg come
  // between "early" and main's own "shared". That order is what makes "base" win. The read-only
  // mark keeps them from being written back into main.cfg.
  EXPECT_EQ(Entries(config.get()),
            (std::vector<std::string>{"early=1", "shared=base (ro)", "base_only=1 (ro)", "deep=yes (ro)",
                                      "shared=deeper (ro)", "shared=main"}));
  ASSERT_NE(config->includes, nullptr);
  EXPECT_STREQ(config->includes->path, "base.cfg");
  ASSERT_NE(config->includes->next, nullptr);
  // deeper.cfg is not between these two: an include named inside an included file is loaded but
  // not listed here, so writing main.cfg would not repeat it.
  EXPECT_STREQ(config->includes->next->path, "missing.cfg") << "a missing include is remembered, not loaded";
  EXPECT_EQ(config->includes->next->next, nullptr) << "an empty include is ignored";
  ASSERT_NE(config->references, nullptr);
  EXPECT_STREQ(config->references->path, "refs/r.cfg") << "stored relative to the configuration";
}

TEST(ConfigRead, IncludesNestSixteenLevelsDeep) {
  TempDir dir;
  // Eighteen files, level0 to level17, each including the next. level17 exists on disk, so its
  // missing key can only come from the depth limit.
  for (int level = 0; level <= 17; ++level)
    dir.Write("level" + std::to_string(level) + ".cfg",
              "key" + std::to_string(level) + " = " + std::to_string(level) + "\n#include \"level" +
                  std::to_string(level + 1) + ".cfg\"\n");
  Config config(config_file_new(dir.File("level0.cfg").c_str()));
  ASSERT_TRUE(config);
  EXPECT_EQ(Get(config.get(), "key16"), "16") << "the 17th file is loaded";
  EXPECT_EQ(Get(config.get(), "key17"), "<none>") << "its own include is not";
}

TEST(ConfigRead, IncludeCyclesEnd) {
  TempDir dir;
  dir.Write("self.cfg", "a = 1\n#include \"self.cfg\"\n#include \"self.cfg\"\n");
  dir.Write("ping.cfg", "ping = 1\n#include \"pong.cfg\"\n");
  dir.Write("pong.cfg", "pong = 1\n#include \"ping.cfg\"\n");
  // Written differently each time, so only the count of included files
  // stops the doubling at every level.
  dir.Write("twice.cfg", "t = 1\n#include \"./twice.cfg\"\n#include \"./twice.cfg\"\n");
  Config self(config_file_new(dir.File("self.cfg").c_str()));
  ASSERT_TRUE(self);
  // Both includes name the file being read, so neither is loaded and "a" appears once.
  EXPECT_EQ(Entries(self.get()), (std::vector<std::string>{"a=1"}));
  Config ping(config_file_new(dir.File("ping.cfg").c_str()));
  ASSERT_TRUE(ping);
  // The loop closes one file later: pong is loaded from ping, but its include of ping, still being
  // read, is not.
  EXPECT_EQ(Entries(ping.get()), (std::vector<std::string>{"ping=1", "pong=1 (ro)"}));
  Config twice(config_file_new(dir.File("twice.cfg").c_str()));
  ASSERT_TRUE(twice);
  // Each load adds one "t": one for the main file and one for each included file up to the limit.
  // With the depth limit alone, two includes a level over sixteen levels would load 2 + 4 + ... +
  // 65536 = 131070 files.
  EXPECT_EQ(Entries(twice.get()).size(), 1u + CONFIG_MAX_INCLUDED_FILES);
}

TEST(ConfigRead, IncludesFromTextsAndHome) {
  TempDir dir;
  dir.Write("inc.cfg", "included = 1\n");
  // The path only gives the folder to look in; text.cfg itself is never created.
  Config anchored = FromText("#include \"inc.cfg\"\n", dir.File("text.cfg").c_str());
  ASSERT_TRUE(anchored);
  EXPECT_EQ(Get(anchored.get(), "included"), "1");
  Config unanchored = FromText("#include \"inc.cfg\"\n");
  ASSERT_TRUE(unanchored);
  EXPECT_EQ(Get(unanchored.get(), "included"), "<none>") << "a text without a path loads no relative include";

  const char* home = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. `home` is still tested for
  // null afterwards, so an unset variable is not restored as an empty one.
  const std::string saved = home != nullptr ? home : "";
  setenv("HOME", dir.path().c_str(), 1);
  Config from_home = FromText("#include \"~/inc.cfg\"\n");
  // Restored before the assertion, because a failing ASSERT leaves the test at once and later
  // tests would see the temporary folder as home.
  if (home != nullptr) setenv("HOME", saved.c_str(), 1); else unsetenv("HOME");
  ASSERT_TRUE(from_home);
  EXPECT_EQ(Get(from_home.get(), "included"), "1");
}

// Global so that the callback below can reach it without capturing anything.
std::vector<std::string> g_announced;

TEST(ConfigRead, OtherWaysIn) {
  TempDir dir;
  dir.Write("a.cfg", "x = 1\ny = a\n#include \"b.cfg\"\n");
  dir.Write("b.cfg", "x = 9\nz = b\n");
  dir.Write("later.cfg", "y = later\nw = 2\n");

  g_announced.clear();
  config_file_cb_t callback{[](char* key, char* value) { g_announced.push_back(std::string(key) + "=" + value); }};
  Config with_callback(config_file_new_with_callback(dir.File("a.cfg").c_str(), &callback));
  ASSERT_TRUE(with_callback);
  // The callback hears every definition in reading order, included files too: x=9 is announced
  // although a lookup of "x" gives 1.
  EXPECT_EQ(g_announced, (std::vector<std::string>{"x=1", "y=a", "x=9", "z=b"}));

  Config whole(config_file_new_from_path_to_string(dir.File("a.cfg").c_str()));
  ASSERT_TRUE(whole);
  // Reading the whole file into a string first must give the same entries and still find b.cfg
  // next to a.cfg.
  EXPECT_EQ(Entries(whole.get()), (std::vector<std::string>{"x=1", "y=a", "x=9 (ro)", "z=b (ro)"}));
  EXPECT_FALSE(config_file_new_from_path_to_string(dir.File("none.cfg").c_str()));
  Config folder = FromText("#include \"" + dir.path() + "\"\nafter = 1\n", dir.File("text.cfg").c_str());
  ASSERT_TRUE(folder) << "an include that names a folder ends";
  // The folder adds no entries, and reading goes on with the line after it.
  EXPECT_EQ(Entries(folder.get()), (std::vector<std::string>{"after=1"}));
  EXPECT_FALSE(config_file_new(dir.File("none.cfg").c_str()));

  // Appended entries go in front of the existing ones. The first definition wins, so "later" now
  // hides the "a" that y had before.
  ASSERT_TRUE(config_append_file(whole.get(), dir.File("later.cfg").c_str()));
  EXPECT_EQ(Get(whole.get(), "y"), "later") << "appended values win";
  EXPECT_EQ(Entries(whole.get()).front(), "y=later");
  EXPECT_FALSE(config_append_file(whole.get(), dir.File("none.cfg").c_str()));

  // A null path gives an empty configuration, unlike the path of a missing file, which gives none.
  Config empty(config_file_new(nullptr));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->entries, nullptr);
}

}  // namespace
